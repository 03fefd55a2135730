#pragma once
// The binary reader of project records: primitive encodings over a buffered
// stream, and the block forms (images, scripts, embedded files) that the record
// layouts name. Problems the project shows to the user go through the message
// callback; a read past the end throws ArchiveTruncated, a damaged size
// ArchiveDamaged, and a picture too large to load LoadAborted.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/platform/message_sink.h"
#include "player/project/input_stream.h"
#include "player/project/project.h"

namespace pictorun {

struct ArchiveDamaged : std::runtime_error {
  ArchiveDamaged() : std::runtime_error("a stored size cannot be right") {}
};
struct LoadAborted : std::runtime_error {
  LoadAborted() : std::runtime_error("the load was stopped") {}
};

// Largest single buffer the reader allocates; the original was a 32-bit
// program, for which anything larger could never be allocated either.
inline constexpr uint64_t kMaxAllocation = 0x7FFFFFFF;
// Largest stored picture, in bytes, that the format allows.
inline constexpr uint64_t kMaxPictureBytes = 75000000;

class CArchiveReader {
 public:
  static constexpr bool kLoading = true;

  CArchiveReader(CInputStream& stream, int32_t version, MessageSink messages, CLogFont defaultFont)
      : in_(stream), version_(version), messages_(std::move(messages)),
        defaultFont_(std::move(defaultFont)) {}

  int32_t Version() const { return version_; }

  // Primitives.
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  uint8_t ReadByte();
  double ReadDouble();
  std::string ReadString();
  std::vector<uint8_t> ReadBytes(uint64_t n);

  // Record fields (names are for the other archives).
  template <class Fn>
  void Group(const char*, Fn&& fn) { fn(); }
  void Int32(const char*, int32_t& v) { v = ReadInt32(); }
  void Byte(const char*, uint8_t& v) { v = ReadByte(); }
  void Bool8(const char*, bool& v) { v = ReadByte() != 0; }
  void Double(const char*, double& v) { v = ReadDouble(); }
  void String(const char*, std::string& v) { v = ReadString(); }
  void Colour(const char*, ColorRef& v) { v = ReadUInt32(); }
  void Rect(const char*, CRect& r);
  void Points(const char*, std::vector<CPoint>& points);
  void ShapePolygon(const char*, std::vector<CPoint>& points);
  void StringList(const char*, std::vector<std::string>& list);
  void IgnoreInt32(int count) { in_.Skip(4u * count); }
  void IgnoreStrings(int count);
  void IgnoreList();
  void Kind(int32_t& kind, bool& extended);
  void PageCursor(const char*, int32_t& cursorNumber);
  void Script(const char*, CScript& script);
  void Image(const char*, CStoredImage& image);
  void Image4(const char*, CStoredImage& image);
  void PagePicture(const char*, CStoredImage& image);
  void BackdropImage(const char*, CStoredImage& image, int32_t& width, int32_t& height);
  void Metafile(const char*, CMetafile& metafile);
  void GifData(const char*, std::vector<uint8_t>& data);
  void Pattern(const char*, std::vector<uint8_t>& pattern, bool& compressed);
  void ByteBlock(const char*, std::vector<uint8_t>& bytes);
  void EmbeddedFiles(const char*, std::vector<CEmbeddedFile>& files);
  void Objects(const char*, std::vector<std::unique_ptr<CPageObject>>& objects);
  void Pages(const char*, std::vector<std::unique_ptr<CPage>>& pages);
  void BeforeObject(CPageObject&) {}
  void AfterObject(CPageObject& object);

 private:
  void Show(const std::string& text) { if (messages_) messages_(text); }
  void ReadEncodedImage(CStoredImage& image, uint64_t width, uint64_t height);
  void ReadPlainPixels(CStoredImage& image, uint64_t width, uint64_t height);
  void ReadRawPixels(CStoredImage& image, uint64_t width, uint64_t height, ImageEncoding encoding);
  void ReadJpeg(CStoredImage& image, uint64_t size);
  // Reads a zlib block of `stored` bytes that must inflate to `size` bytes.
  std::optional<std::vector<uint8_t>> ReadZlib(uint64_t stored, uint64_t size);
  // A size of the format's largest picture or more: say so and pass over the bytes.
  void RefuseOversized(uint64_t announced);

  CInputStream& in_;
  int32_t version_;
  MessageSink messages_;
  CLogFont defaultFont_;
};

// Applies the conversions of objects read from files older than the current
// schema, so that every object is seen as current files store it.
void ConvertOlderObject(CPageObject& object, int32_t version);

}  // namespace pictorun
