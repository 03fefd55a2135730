/*
 * Reads and writes a pixel section as a record of 32-bit integers followed by pixel data. The
 * writer puts out an empty flag, width, height, the marker -1, the pixel size and the packed size,
 * then zlib data, or raw pixels when packing fails. The reader also takes a shorter form in which
 * the marker is itself the byte count and raw pixels follow at once. Bad sizes are reported
 * through the message sink, while a stream that is too short for its pixels throws.
 */
#include "player/present/dib_section_store.h"

#include <zlib.h>

#include <cstring>

#include "player/project/zlib_block.h"

namespace pictorun {

namespace {

int32_t ReadInt(CInputStream& in) {
  uint8_t b[4];
  in.Read(b, 4);
  // Low byte first, matching WriteInt; the unsigned casts keep the top byte's shift well defined.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void WriteInt(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// Raw pixels, as many as the stream still holds.
void ReadRaw(CInputStream& in, CDIBSection& dib, uint64_t count, const MessageSink& messages) {
  uint64_t available = std::min<uint64_t>(count, in.Remaining());
  // Held to the section's buffer as well as to what the stream has left.
  in.Read(dib.Pixels(), size_t(std::min<uint64_t>(available, dib.SizeInBytes())));
  if (available < count) messages("Bitmap:: Data Read Error!");
}

}  // namespace

void ReadDIBSection(CInputStream& in, CDIBSection& dib, const MessageSink& messages) {
  // A non-zero flag means an empty section: the record ends here and dib keeps what it held.
  if (ReadInt(in) != 0) return;
  const int32_t width = ReadInt(in), height = ReadInt(in);
  const int32_t marker = ReadInt(in);
  // A size the stream cannot hold is refused before anything is allocated.
  const int64_t bytes = int64_t(width) * height * 4;
  const bool sizeOk = width > 0 && height > 0 && ImageSizeAllowed(width, height);
  if (marker != -1) {
    // In the short form the marker must equal the pixel bytes: a 2 x 3 picture needs 2 x 3 x 4 =
    // 24.
    if (!sizeOk || marker != bytes) {
      messages("Corupted Data!");
      return;
    }
    if (uint64_t(bytes) > in.Remaining()) throw ArchiveTruncated();
    dib.Create(width, height);
    ReadRaw(in, dib, uint64_t(bytes), messages);
    return;
  }
  const int32_t size = ReadInt(in);
  if (size < 1) return;
  const int32_t compressed = ReadInt(in);
  if (!sizeOk || size != bytes) {
    // The pixels cannot belong to this size; skip them so the records after still read.
    in.Skip(uint64_t(compressed > 0 ? compressed : size > 0 ? size : 0));
    messages("Corupted Data!");
    return;
  }
  // Zero is what the writer stores when compress fails, so the pixels follow raw.
  if (compressed == 0) {
    if (uint64_t(size) > in.Remaining()) throw ArchiveTruncated();
    dib.Create(width, height);
    ReadRaw(in, dib, uint64_t(size), messages);
    return;
  }
  // Thrown before Create, so dib still holds its earlier picture.
  if (compressed < 0 || uint64_t(compressed) > in.Remaining()) throw ArchiveTruncated();
  std::span<const uint8_t> packed = in.View(size_t(compressed));
  dib.Create(width, height);
  std::optional<std::vector<uint8_t>> pixels;
  if (PlausibleInflatedSize(uint64_t(compressed), uint64_t(size))) pixels = InflateExactly(packed, uint64_t(size));
  // Create has already run, so after a failure dib has the new size with every pixel zero.
  if (!pixels) {
    messages("Uncompression failed ");
    return;
  }
  // Relies on size having been checked against width x height x 4, which is the length of the
  // section's buffer.
  std::memcpy(dib.Pixels(), pixels->data(), pixels->size());
}

void WriteDIBSection(const CDIBSection& dib, std::vector<uint8_t>& out) {
  WriteInt(out, dib.Empty() ? 1 : 0);
  if (dib.Empty()) return;
  WriteInt(out, dib.Width());
  WriteInt(out, dib.Height());
  WriteInt(out, -1);
  const uLong size = uLong(dib.SizeInBytes());
  WriteInt(out, int32_t(size));
  // Leaves room for data that grows when packed: 256 bytes get 256 + 51 + 12 = 319.
  std::vector<uint8_t> packed(size + size / 5 + 12);
  uLongf packedSize = uLongf(packed.size());
  if (compress(packed.data(), &packedSize, dib.Pixels(), size) == Z_OK) {
    // compress has replaced packedSize with the length really used, so only that much of the
    // buffer is written.
    WriteInt(out, int32_t(packedSize));
    out.insert(out.end(), packed.begin(), packed.begin() + std::ptrdiff_t(packedSize));
  } else {
    WriteInt(out, 0);
    out.insert(out.end(), dib.Pixels(), dib.Pixels() + size);
  }
}

}  // namespace pictorun
