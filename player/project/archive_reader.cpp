/*
 * Rebuilds a stored project in memory by reading fields strictly in file order from one stream,
 * whose position the read methods share. Counts and lengths come first and decide how many bytes
 * follow, so ReadZlib and RefuseOversized pass over a block they reject to leave the next field in
 * its place. The image methods read their own headers, then share ReadEncodedImage, ReadJpeg,
 * ReadZlib and the pixel readers. Pages and Objects hand this reader to the serializers, and
 * ConvertOlderObject adapts objects from older schemas.
 */
#include "player/project/archive_reader.h"

#include <cstring>

#include "player/imaging/jpeg_decode.h"
#include "player/platform/codepage.h"
#include "player/project/project_serialize.h"
#include "player/project/zlib_block.h"

namespace pictorun {
namespace {

// Stands where a width would and says that the real width follows, with an encoded picture after
// it.
constexpr uint32_t kEncodedImageMarker = 600000;
// Stands where a byte count would and says that the real count follows, for zlib data.
constexpr uint32_t kZlibPictureMarker = 4000000000u;

// w * h * 3, saturating instead of overflowing.
uint64_t PixelBytes(uint64_t width, uint64_t height) {
  if (width == 0 || height == 0) return 0;
  if (width > UINT32_MAX || height > UINT32_MAX) return UINT64_MAX;
  return width * height * 3;
}

// Negative sizes are refused before the cast, which would turn -1 into 18446744073709551615.
uint64_t CheckedSize(int32_t value) {
  if (value < 0) throw ArchiveDamaged();
  return static_cast<uint64_t>(value);
}

void SetPixels(CStoredImage& image, uint64_t width, uint64_t height, std::vector<uint8_t> pixels,
               ImageEncoding encoding) {
  image.Reset();
  image.encoding = encoding;
  image.image.width = static_cast<int32_t>(width);
  image.image.height = static_cast<int32_t>(height);
  image.image.pixels = std::move(pixels);
}

}  // namespace

int32_t CArchiveReader::ReadInt32() {
  uint8_t b[4];
  in_.Read(b, 4);
  // Lowest byte first: 10 27 00 00 gives 0x2710, or 10000. The bytes are widened to unsigned
  // before shifting, since a top byte of 0x80 or more would otherwise be shifted into the sign of
  // an int.
  return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                              uint32_t(b[3]) << 24);
}

uint32_t CArchiveReader::ReadUInt32() { return static_cast<uint32_t>(ReadInt32()); }

uint8_t CArchiveReader::ReadByte() {
  uint8_t b;
  in_.Read(&b, 1);
  return b;
}

double CArchiveReader::ReadDouble() {
  uint8_t b[8];
  in_.Read(b, 8);
  uint64_t bits = 0;
  // Collecting from the last byte down puts the stored low byte lowest on a host of any byte
  // order; memcpy then reinterprets the bits without converting their value.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::vector<uint8_t> CArchiveReader::ReadBytes(uint64_t n) {
  // Never allocate for bytes the stream does not hold.
  if (n > in_.Remaining()) throw ArchiveTruncated();
  // This limit also keeps the narrowing to size_t lossless where size_t has 32 bits.
  if (n > kMaxAllocation) throw ArchiveDamaged();
  return in_.ReadVector(size_t(n));
}

std::string CArchiveReader::ReadString() {
  // Length prefix: a byte, or 0xFF and 16 bits, or 0xFF 0xFFFF and 32 bits;
  // 0xFF 0xFFFE announces UTF-16 with a second complete prefix.
  bool wide = false;
  // Kept in 64 bits so that doubling a 32-bit count of UTF-16 units further down cannot wrap.
  uint64_t length = 0;
  for (;;) {
    uint8_t b = ReadByte();
    if (b < 0xFF) {
      length = b;
      break;
    }
    uint16_t w = static_cast<uint16_t>(ReadByte() | (ReadByte() << 8));
    if (w == 0xFFFE) {
      // The UTF-16 announcement may come once; a second one is damage, which also bounds the loop
      // to two passes.
      if (wide) throw ArchiveDamaged();
      wide = true;
      continue;
    }
    length = w == 0xFFFF ? ReadUInt32() : w;
    break;
  }
  if (!wide) {
    if (length > in_.Remaining()) throw ArchiveTruncated();
    std::string s(length, '\0');
    in_.Read(s.data(), length);
    return s;
  }
  // The length counts 16-bit units, not bytes: a length of 3 takes 6 bytes, lower byte first in
  // each pair.
  if (length * 2 > in_.Remaining()) throw ArchiveTruncated();
  std::vector<uint8_t> raw = ReadBytes(length * 2);
  std::u16string units(length, u'\0');
  for (uint64_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
  return Utf16ToCp1252(units);
}

void CArchiveReader::Rect(const char*, CRect& r) {
  r.left = ReadInt32();
  r.top = ReadInt32();
  r.right = ReadInt32();
  r.bottom = ReadInt32();
}

void CArchiveReader::Points(const char*, std::vector<CPoint>& points) {
  points.clear();
  int32_t n = ReadInt32();
  if (n <= 0) return;
  // A point takes 8 bytes, so the count is checked against the stream before it can cause a large
  // allocation.
  if (uint64_t(n) * 8 > in_.Remaining()) throw ArchiveTruncated();
  points.resize(n);
  for (auto& p : points) {
    p.x = ReadInt32();
    p.y = ReadInt32();
  }
}

void CArchiveReader::ShapePolygon(const char*, std::vector<CPoint>& points) {
  points.clear();
  // Unlike in Points, the count is unsigned: a stored -1 is not an empty list but 4294967295
  // points, about 34 GB, which the next test refuses unless the stream holds that much.
  uint32_t n = ReadUInt32();
  if (uint64_t(n) * 8 > in_.Remaining()) throw ArchiveTruncated();
  points.resize(n);
  for (auto& p : points) {
    p.x = ReadInt32();
    p.y = ReadInt32();
  }
}

void CArchiveReader::StringList(const char*, std::vector<std::string>& list) {
  list.clear();
  int32_t n = ReadInt32();
  // A negative count gives an empty list. The list grows as strings arrive, and each takes at
  // least its prefix byte, so an exaggerated count runs into the end of the data.
  for (int32_t i = 0; i < n; ++i) list.push_back(ReadString());
}

void CArchiveReader::IgnoreStrings(int count) {
  // Strings are decoded even to be dropped, because only their prefixes tell where the next one
  // starts.
  for (int i = 0; i < count; ++i) ReadString();
}

void CArchiveReader::IgnoreList() {
  int32_t n = ReadInt32();
  if (n > 0) in_.Skip(uint64_t(n) * 4);
}

void CArchiveReader::Kind(int32_t& kind, bool& extended) {
  kind = ReadInt32();
  // A negative first number is only a flag, and the kind follows it: -1 then 7 gives kind 7 with
  // extended set, while a plain 7 leaves it clear.
  extended = kind < 0;
  if (extended) kind = ReadInt32();
}

void CArchiveReader::PageCursor(const char*, int32_t& cursorNumber) {
  int32_t stored = ReadInt32();
  // Stored numbers are one higher than those in memory: 3 becomes 2, while 1, 0 and negative
  // values all become 0.
  cursorNumber = stored > 0 ? stored - 1 : 0;
}

void CArchiveReader::Script(const char*, CScript& script) {
  script.Clear();
  uint32_t n = ReadUInt32();
  for (uint32_t i = 0; i < n; ++i) {
    CScriptLine line;
    line.opcode = ReadInt32();
    line.objectText = ReadString();
    line.argumentText = ReadString();
    line.limitText = ReadString();
    line.furtherText = ReadString();
    line.furtherInt1 = ReadInt32();
    line.argumentCount = ReadInt32();
    line.furtherInt2 = ReadInt32();
    line.furtherInt3 = ReadInt32();
    // Each stored line ends with an integer that is not kept; without this read the next opcode
    // would be taken from the wrong place.
    ReadInt32();
    script.Append(std::move(line));
  }
  ReadInt32();  // terminator, any value
}

void CArchiveReader::RefuseOversized(uint64_t announced) {
  Show("This file is corrupted");
  // Loading can go on after the message only if the announced bytes exist; otherwise Skip throws
  // ArchiveTruncated.
  in_.Skip(announced);
}

std::optional<std::vector<uint8_t>> CArchiveReader::ReadZlib(uint64_t stored, uint64_t size) {
  // An implausible or too large size is refused before anything is inflated. The caller gets no
  // value and chooses the message.
  if (!PlausibleInflatedSize(stored, size) || size > kMaxAllocation) {
    in_.Skip(stored);
    return std::nullopt;
  }
  if (stored > kMaxAllocation) throw ArchiveDamaged();
  // View consumes the stored bytes before inflation starts, so the stream stands after the block
  // whatever the result. The span is used at once because the next stream call may invalidate it.
  return InflateExactly(in_.View(stored), size);
}

void CArchiveReader::ReadPlainPixels(CStoredImage& image, uint64_t width, uint64_t height) {
  uint64_t size = PixelBytes(width, height);
  // Exactly 75000000 bytes still pass, as for 5000 by 5000 pixels; 5001 by 5000 stops the whole
  // load, as this form does not skip a refused picture.
  if (size > kMaxPictureBytes) {
    Show("ERROR 0: This file cannot be loaded!");
    throw LoadAborted();
  }
  SetPixels(image, width, height, ReadBytes(size), ImageEncoding::kPlain);
}

void CArchiveReader::ReadRawPixels(CStoredImage& image, uint64_t width, uint64_t height,
                                   ImageEncoding encoding) {
  uint64_t size = PixelBytes(width, height);
  if (size > in_.Remaining()) throw ArchiveTruncated();
  SetPixels(image, width, height, ReadBytes(size), encoding);
}

void CArchiveReader::ReadJpeg(CStoredImage& image, uint64_t size) {
  // The bytes are consumed before decoding, so a failed decode does not disturb the fields that
  // follow. Width and height come from the decoded picture, not from the record, and the JPEG
  // bytes are kept beside the pixels.
  std::vector<uint8_t> jpeg = ReadBytes(size);
  image.Reset();
  image.encoding = ImageEncoding::kJpeg;
  // A picture the decoder cannot read is left out; the rest of the project loads.
  if (auto decoded = DecodeJpegMemory(jpeg.data(), jpeg.size())) {
    image.image = std::move(*decoded);
    image.jpeg = std::move(jpeg);
  }
}

void CArchiveReader::ReadEncodedImage(CStoredImage& image, uint64_t width, uint64_t height) {
  image.Reset();
  uint32_t method = ReadUInt32();
  switch (method) {
    case 0: {
      uint32_t size = ReadUInt32();
      uint32_t stored = ReadUInt32();
      if (size > kMaxPictureBytes) {
        // A stored length of zero means uncompressed pixels, so the bytes to pass over are then
        // counted by size.
        RefuseOversized(stored ? stored : size);
        return;
      }
      std::optional<std::vector<uint8_t>> pixels;
      if (stored == 0) {
        pixels = ReadBytes(size);
      } else if (!(pixels = ReadZlib(stored, size))) {
        Show("Uncompress failed");
        return;
      }
      // Pixels that do not fill the picture exactly would be read out of bounds later.
      if (size != PixelBytes(width, height)) return;
      SetPixels(image, width, height, std::move(*pixels),
                stored == 0 ? ImageEncoding::kZlibStored : ImageEncoding::kZlib);
      return;
    }
    case 1: {
      uint32_t size = ReadUInt32();
      if (size > kMaxPictureBytes) {
        RefuseOversized(size);
      } else if (size == 0) {
        ReadRawPixels(image, width, height, ImageEncoding::kJpegRaw);
      } else {
        ReadJpeg(image, size);
      }
      return;
    }
    case 2:
      ReadRawPixels(image, width, height, ImageEncoding::kRaw);
      return;
    default:
      Show("Error 1001: Corrupted File");
      return;
  }
}

void CArchiveReader::Image(const char*, CStoredImage& image) {
  image.Reset();
  if (ReadInt32() == 0) return;
  uint32_t width = ReadUInt32();
  // The numbers 1, 640, 480 announce 921600 bytes of plain pixels; 1, 600000, 640, 480 announce an
  // encoded picture of the same dimensions.
  bool encoded = width == kEncodedImageMarker;
  if (encoded) width = ReadUInt32();
  uint32_t height = ReadUInt32();
  if (encoded)
    ReadEncodedImage(image, width, height);
  else
    ReadPlainPixels(image, width, height);
}

void CArchiveReader::Image4(const char*, CStoredImage& image) {
  image.Reset();
  if (ReadInt32() == 0) return;
  // This form has no marker: it is always encoded, and its dimensions are signed and refused when
  // negative.
  uint64_t width = CheckedSize(ReadInt32());
  uint64_t height = CheckedSize(ReadInt32());
  ReadEncodedImage(image, width, height);
}

void CArchiveReader::PagePicture(const char*, CStoredImage& image) {
  image.Reset();
  uint32_t width = ReadUInt32();
  bool encoded = width == kEncodedImageMarker;
  if (encoded) width = ReadUInt32();
  uint32_t height = ReadUInt32();
  if (!encoded) {
    ReadPlainPixels(image, width, height);
    return;
  }
  uint32_t size = ReadUInt32();
  // The marker lies far above kMaxPictureBytes, so it has to be recognised before the limit is
  // tested, or zlib pictures would be refused as oversized.
  bool zlib = size == kZlibPictureMarker;
  if (zlib) size = ReadUInt32();
  if (size > kMaxPictureBytes) {
    RefuseOversized(size);
  } else if (size == 0) {
    ReadRawPixels(image, width, height, ImageEncoding::kRaw);
  } else if (zlib) {
    // Only the compressed length is stored; the inflated one follows from the dimensions, 921600
    // bytes for 640 by 480.
    auto pixels = ReadZlib(size, PixelBytes(width, height));
    if (!pixels) {
      Show("Uncompress failed");
      return;
    }
    SetPixels(image, width, height, std::move(*pixels), ImageEncoding::kZlib);
  } else {
    ReadJpeg(image, size);
  }
}

void CArchiveReader::BackdropImage(const char*, CStoredImage& image, int32_t& width,
                                   int32_t& height) {
  image.Reset();
  uint32_t size = ReadUInt32();
  if (size > kMaxPictureBytes) {
    RefuseOversized(size);
  } else if (size == 0) {
    // Raw pixels carry no dimensions of their own, so the caller must have filled in width and
    // height already.
    ReadRawPixels(image, CheckedSize(width), CheckedSize(height), ImageEncoding::kRaw);
  } else {
    ReadJpeg(image, size);
    // A decoded JPEG replaces the caller's dimensions with its own; if decoding fails they stay as
    // they were.
    if (image.Present()) {
      width = image.image.width;
      height = image.image.height;
    }
  }
}

void CArchiveReader::Metafile(const char*, CMetafile& metafile) {
  in_.Read(metafile.placeableHeader.data(), metafile.placeableHeader.size());
  metafile.bits = ReadBytes(ReadUInt32());
}

void CArchiveReader::GifData(const char*, std::vector<uint8_t>& data) {
  int32_t n = ReadInt32();
  data = n > 0 ? ReadBytes(uint64_t(n)) : std::vector<uint8_t>{};
}

void CArchiveReader::Pattern(const char*, std::vector<uint8_t>& pattern, bool& compressed) {
  pattern.clear();
  uint32_t size = ReadUInt32();
  // An empty pattern has no stored length after its size, and compressed keeps the caller's value.
  if (size == 0) return;
  uint32_t stored = ReadUInt32();
  compressed = stored != 0;
  if (stored == 0) {
    pattern = ReadBytes(size);
  } else if (auto bytes = ReadZlib(stored, size)) {
    pattern = std::move(*bytes);
  } else {
    Show("Uncompression failed (2)");
  }
}

void CArchiveReader::ByteBlock(const char*, std::vector<uint8_t>& bytes) { bytes = ReadBytes(ReadUInt32()); }

void CArchiveReader::EmbeddedFiles(const char*, std::vector<CEmbeddedFile>& files) {
  files.clear();
  uint32_t n = ReadUInt32();
  for (uint32_t i = 0; i < n; ++i) {
    CEmbeddedFile file;
    file.type = ReadUInt32();
    if (version_ < 11) {
      file.compressed = false;
      file.data = ReadBytes(ReadUInt32());
    } else if (uint32_t size = ReadUInt32(); size != 0) {
      uint32_t stored = ReadUInt32();
      file.compressed = stored != 0;
      if (stored == 0) {
        file.data = ReadBytes(size);
      } else if (auto bytes = ReadZlib(stored, size)) {
        file.data = std::move(*bytes);
      } else {
        // The entry is still added, with its name but no data, and the files after it load
        // normally.
        Show("Uncompression failed (Embedded Sound)");
      }
    }
    file.name = ReadString();
    files.push_back(std::move(file));
  }
}

void CArchiveReader::Objects(const char*, std::vector<std::unique_ptr<CPageObject>>& objects) {
  objects.clear();
  uint32_t n = ReadUInt32();
  for (uint32_t i = 0; i < n; ++i) {
    // The default font is given at construction, before the record's own fields are read.
    auto object = std::make_unique<CPageObject>(defaultFont_);
    SerializeObject(*this, *object);
    objects.push_back(std::move(object));
  }
}

void CArchiveReader::Pages(const char*, std::vector<std::unique_ptr<CPage>>& pages) {
  pages.clear();
  uint32_t n = ReadUInt32();
  for (uint32_t i = 0; i < n; ++i) {
    auto page = std::make_unique<CPage>();
    SerializePage(*this, *page);
    pages.push_back(std::move(page));
  }
}

void CArchiveReader::AfterObject(CPageObject& object) { ConvertOlderObject(object, version_); }

// Steps run from the oldest schema up, and an object may pass through several. Call it once per
// object: the rectangle steps change the present values, so a second call would shift a line
// again.
void ConvertOlderObject(CPageObject& o, int32_t v) {
  if (v <= 20 && (o.kind == kKindPicture || o.kind == kKindVideo)) {
    const CImageBuffer& third = o.image[2].image;
    if (third.width != 0 && third.height != 0) o.image[3] = o.image[2];
  }
  if (v < 22 && o.kind == kKindVideo) {
    // The old values are moved out before alphaFlag and styleValue are overwritten below, and
    // script 1 is copied to slot 3 before it is cleared; another order would lose them.
    o.kindValue[5] = o.widthMode;
    o.kindValue[4] = o.optionValue;
    o.kindValue[3] = o.styleValue;
    o.kindValue[1] = o.alphaFlag;
    o.alphaFlag = o.image[2].Present() ? 1 : 0;
    o.opacity = 1.0;
    o.styleValue = 0;
    o.script[3] = o.script[1];
    o.script[1].Clear();
  }
  if (v < 24 && o.kind == kKindPushButton) {
    o.colour[2] = Rgb(0, 0, 128);
    o.hoverTextColour = Rgb(255, 255, 255);
  }
  if (v < 25 && o.kind == kKindListBox) o.kindValue[5] = 1;
  if (v < 25 && o.kind == kKindLine) {
    o.rect.left += 4;
    o.rect.top += 4;
    o.rect.right -= 4;
    o.rect.bottom -= 4;
  }
  // Versions before 25 get both line steps: 10, 10, 110, 60 becomes 14, 14, 106, 56 and then 14,
  // 14, 107, 57. Version 25 gets only this one.
  if (v < 26 && o.kind == kKindLine) {
    o.rect.right += 1;
    o.rect.bottom += 1;
  }
}

}  // namespace pictorun
