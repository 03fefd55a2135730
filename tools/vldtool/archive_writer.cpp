/*
 * Turns project records into bytes appended to one growing buffer, numbers with the low byte
 * first. Objects and Pages hand their elements to SerializeObject and SerializePage with this
 * writer as the archive, so nested records land in the same buffer in the order of the calls.
 * Counts and lengths go ahead of their data, and nothing already written is patched later. The
 * schema version changes the layout of embedded files and the values of some objects; for the
 * latter, BeforeObject and AfterObject must bracket the writing of an object.
 */
#include "tools/vldtool/archive_writer.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

#include "player/project/project_serialize.h"

namespace pictorun {
namespace {
// Written where a plain picture has its width, so the first number tells the two layouts apart.
constexpr uint32_t kEncodedImageMarker = 600000;
// Written where PagePicture otherwise puts a JPEG length or 0; the packed size follows it.
constexpr uint32_t kZlibPictureMarker = 4000000000u;
}  // namespace

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  // compressBound gives the worst case, so one call to compress2 is enough; that call then lowers
  // size to the bytes really used.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  return out;
}

void CArchiveWriter::WriteInt32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  // Shifting gives the same order on any host: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void CArchiveWriter::WriteDouble(double v) {
  uint64_t bits;
  // Copying the bits avoids reading a double through an integer pointer, which the language does
  // not allow.
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void CArchiveWriter::WriteRaw(const void* data, size_t n) {
  auto* p = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), p, p + n);
}

void CArchiveWriter::WriteString(const std::string& s) {
  // The length takes one byte up to 254, and 0xFF plus two bytes up to 65533; a length of 300 is
  // FF 2C 01. The word 0xFFFF announces a four-byte length, so the two-byte form has to stop short
  // of it.
  if (s.size() < 0xFF) {
    WriteByte(static_cast<uint8_t>(s.size()));
  } else if (s.size() < 0xFFFE) {
    WriteByte(0xFF);
    WriteByte(static_cast<uint8_t>(s.size()));
    WriteByte(static_cast<uint8_t>(s.size() >> 8));
  } else {
    WriteByte(0xFF);
    WriteByte(0xFF);
    WriteByte(0xFF);
    WriteUInt32(static_cast<uint32_t>(s.size()));
  }
  WriteRaw(s.data(), s.size());
}

void CArchiveWriter::Rect(const char*, CRect& r) {
  WriteInt32(r.left);
  WriteInt32(r.top);
  WriteInt32(r.right);
  WriteInt32(r.bottom);
}

void CArchiveWriter::Points(const char*, std::vector<CPoint>& points) {
  WriteInt32(static_cast<int32_t>(points.size()));
  for (const auto& p : points) {
    WriteInt32(p.x);
    WriteInt32(p.y);
  }
}

void CArchiveWriter::ShapePolygon(const char* name, std::vector<CPoint>& points) { Points(name, points); }

void CArchiveWriter::StringList(const char*, std::vector<std::string>& list) {
  WriteInt32(static_cast<int32_t>(list.size()));
  for (const auto& s : list) WriteString(s);
}

void CArchiveWriter::IgnoreInt32(int count) {
  // The zeros keep the place of fields the project does not hold, so that what follows stays at
  // its offset.
  for (int i = 0; i < count; ++i) WriteInt32(0);
}

void CArchiveWriter::IgnoreStrings(int count) {
  for (int i = 0; i < count; ++i) WriteString("");
}

void CArchiveWriter::Kind(int32_t& kind, bool& extended) {
  // An extended record has an extra -1 ahead of its kind; an ordinary one starts with the kind
  // itself.
  if (extended) WriteInt32(-1);
  WriteInt32(kind);
}

void CArchiveWriter::Script(const char*, CScript& script) {
  WriteUInt32(static_cast<uint32_t>(script.lines.size()));
  for (const auto& line : script.lines) {
    WriteInt32(line.opcode);
    WriteString(line.objectText);
    WriteString(line.argumentText);
    WriteString(line.limitText);
    WriteString(line.furtherText);
    WriteInt32(line.furtherInt1);
    WriteInt32(line.argumentCount);
    WriteInt32(line.furtherInt2);
    WriteInt32(line.furtherInt3);
    // Closes one line record. The -1 after the loop closes the script, so an empty script is a
    // count of 0 and a single -1.
    WriteInt32(-1);
  }
  WriteInt32(-1);
}

// Writes the unpacked size, then the packed size, then the bytes. A packed size of 0 means the
// data follows as it is: 1000 stored bytes give 1000, 0 and the bytes.
void CArchiveWriter::WriteZlibBlock(const std::vector<uint8_t>& data, bool compressed) {
  WriteUInt32(static_cast<uint32_t>(data.size()));
  if (compressed) {
    std::vector<uint8_t> packed = Deflate(data);
    WriteUInt32(static_cast<uint32_t>(packed.size()));
    WriteBytes(packed);
  } else {
    WriteUInt32(0);
    WriteBytes(data);
  }
}

// The first number names the form: 0 for a zlib block, 1 for JPEG, 2 for bare pixels. A JPEG
// length of 0 means that pixels follow instead. Bare pixels carry no length, so their extent rests
// on the width and height that Image or Image4 wrote before.
void CArchiveWriter::WriteEncodedImage(const CStoredImage& image) {
  const auto& pixels = image.image.pixels;
  switch (image.encoding) {
    case ImageEncoding::kJpeg:
      if (!image.jpeg.empty()) {
        WriteUInt32(1);
        WriteUInt32(static_cast<uint32_t>(image.jpeg.size()));
        WriteBytes(image.jpeg);
        return;
      }
      [[fallthrough]];  // pixels without their JPEG file: keep them lossless
    case ImageEncoding::kZlib:
    case ImageEncoding::kZlibStored:
      WriteUInt32(0);
      // A picture that fell through from the JPEG case is compressed here, as its encoding is not
      // kZlibStored.
      WriteZlibBlock(pixels, image.encoding != ImageEncoding::kZlibStored);
      return;
    case ImageEncoding::kJpegRaw:
      WriteUInt32(1);
      WriteUInt32(0);
      WriteBytes(pixels);
      return;
    case ImageEncoding::kPlain:
    case ImageEncoding::kRaw:
      WriteUInt32(2);
      WriteBytes(pixels);
      return;
  }
}

void CArchiveWriter::Image(const char*, CStoredImage& image) {
  WriteInt32(image.Present() ? 1 : 0);
  if (!image.Present()) return;
  // The plain layout has neither marker nor form number: width, height and pixels follow the
  // presence flag directly.
  if (image.encoding == ImageEncoding::kPlain) {
    WriteUInt32(image.image.width);
    WriteUInt32(image.image.height);
    WriteBytes(image.image.pixels);
    return;
  }
  WriteUInt32(kEncodedImageMarker);
  WriteUInt32(image.image.width);
  WriteUInt32(image.image.height);
  WriteEncodedImage(image);
}

// Unlike Image, this has no marker and no separate plain layout; a plain picture goes out as form
// 2 of WriteEncodedImage.
void CArchiveWriter::Image4(const char*, CStoredImage& image) {
  WriteInt32(image.Present() ? 1 : 0);
  if (!image.Present()) return;
  WriteInt32(image.image.width);
  WriteInt32(image.image.height);
  WriteEncodedImage(image);
}

// There is no presence flag here, so an empty picture still writes its size fields.
void CArchiveWriter::PagePicture(const char*, CStoredImage& image) {
  const auto& pixels = image.image.pixels;
  if (image.encoding == ImageEncoding::kPlain) {
    WriteUInt32(image.image.width);
    WriteUInt32(image.image.height);
    WriteBytes(pixels);
    return;
  }
  WriteUInt32(kEncodedImageMarker);
  WriteUInt32(image.image.width);
  WriteUInt32(image.image.height);
  if (image.encoding == ImageEncoding::kJpeg && !image.jpeg.empty()) {
    WriteUInt32(static_cast<uint32_t>(image.jpeg.size()));
    WriteBytes(image.jpeg);
  } else if (image.encoding == ImageEncoding::kRaw || image.encoding == ImageEncoding::kJpegRaw ||
             pixels.empty()) {
    // The 0 stands in place of the JPEG length. A picture without pixels comes here too, rather
    // than being packed.
    WriteUInt32(0);
    WriteBytes(pixels);
  } else {
    std::vector<uint8_t> packed = Deflate(pixels);
    WriteUInt32(kZlibPictureMarker);
    WriteUInt32(static_cast<uint32_t>(packed.size()));
    WriteBytes(packed);
  }
}

void CArchiveWriter::BackdropImage(const char*, CStoredImage& image, int32_t& width, int32_t& height) {
  // The first number is the JPEG length, and 0 announces raw pixels.
  if (image.encoding == ImageEncoding::kJpeg && !image.jpeg.empty()) {
    WriteUInt32(static_cast<uint32_t>(image.jpeg.size()));
    WriteBytes(image.jpeg);
  } else {
    // Raw pixels are read with the stored width and height.
    WriteUInt32(0);
    WriteBytes(image.image.pixels);
  }
}

void CArchiveWriter::Metafile(const char*, CMetafile& metafile) {
  // The header has a fixed size, so only the bits after it need a length.
  WriteRaw(metafile.placeableHeader.data(), metafile.placeableHeader.size());
  WriteUInt32(static_cast<uint32_t>(metafile.bits.size()));
  WriteBytes(metafile.bits);
}

void CArchiveWriter::GifData(const char*, std::vector<uint8_t>& data) {
  WriteInt32(static_cast<int32_t>(data.size()));
  WriteBytes(data);
}

void CArchiveWriter::Pattern(const char*, std::vector<uint8_t>& pattern, bool& compressed) {
  // An empty pattern is a single 0, without the packed size that WriteZlibBlock would add.
  if (pattern.empty()) {
    WriteUInt32(0);
    return;
  }
  WriteZlibBlock(pattern, compressed);
}

void CArchiveWriter::ByteBlock(const char*, std::vector<uint8_t>& bytes) {
  WriteUInt32(static_cast<uint32_t>(bytes.size()));
  WriteBytes(bytes);
}

void CArchiveWriter::EmbeddedFiles(const char*, std::vector<CEmbeddedFile>& files) {
  WriteUInt32(static_cast<uint32_t>(files.size()));
  for (auto& file : files) {
    WriteUInt32(file.type);
    // Before schema 11 a file is a length and its bytes, and its compressed flag plays no part.
    if (version_ < 11) {
      WriteUInt32(static_cast<uint32_t>(file.data.size()));
      WriteBytes(file.data);
    } else if (file.data.empty()) {
      WriteUInt32(0);
    } else {
      WriteZlibBlock(file.data, file.compressed);
    }
    WriteString(file.name);
  }
}

void CArchiveWriter::Objects(const char*, std::vector<std::unique_ptr<CPageObject>>& objects) {
  WriteUInt32(static_cast<uint32_t>(objects.size()));
  for (auto& object : objects) SerializeObject(*this, *object);
}

void CArchiveWriter::Pages(const char*, std::vector<std::unique_ptr<CPage>>& pages) {
  WriteUInt32(static_cast<uint32_t>(pages.size()));
  for (auto& page : pages) SerializePage(*this, *page);
}

void CArchiveWriter::BeforeObject(CPageObject& object) {
  // The conversion edits the caller's object in place, so a full copy is kept first. The copies
  // form a stack: AfterObject restores the newest one, which requires the calls to nest in pairs.
  saved_.push_back(object);
  UnconvertForVersion(object, version_);
}

void CArchiveWriter::AfterObject(CPageObject& object) {
  object = std::move(saved_.back());
  saved_.pop_back();
}

void UnconvertForVersion(CPageObject& o, int32_t v) {
  // Older videos keep these settings in the general fields, and their script in slot 1 instead of
  // slot 3.
  if (v < 22 && o.kind == kKindVideo) {
    o.widthMode = o.kindValue[5];
    o.optionValue = o.kindValue[4];
    o.styleValue = o.kindValue[3];
    o.alphaFlag = o.kindValue[1];
    o.script[1] = o.script[3];
  }
  // Both line steps apply below 25: at version 24 a right edge of 100 becomes 99 and then 103,
  // while a left edge of 10 becomes 6. At version 25 only the one-pixel step applies.
  if (v < 26 && o.kind == kKindLine) {
    o.rect.right -= 1;
    o.rect.bottom -= 1;
  }
  if (v < 25 && o.kind == kKindLine) {
    o.rect.left -= 4;
    o.rect.top -= 4;
    o.rect.right += 4;
    o.rect.bottom += 4;
  }
}

}  // namespace pictorun
