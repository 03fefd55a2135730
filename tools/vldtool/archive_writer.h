#pragma once
// The binary writer of project records, the mirror of the player's reader. Only
// the project tool writes projects.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/project/project.h"

namespace pictorun {

class CArchiveWriter {
 public:
  static constexpr bool kLoading = false;

  explicit CArchiveWriter(int32_t version) : version_(version) {}

  int32_t Version() const { return version_; }
  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t> TakeBytes() { return std::move(out_); }

  void WriteInt32(int32_t v);
  void WriteUInt32(uint32_t v) { WriteInt32(static_cast<int32_t>(v)); }
  void WriteByte(uint8_t v) { out_.push_back(v); }
  void WriteDouble(double v);
  void WriteString(const std::string& s);
  void WriteBytes(const std::vector<uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void WriteRaw(const void* data, size_t n);

  template <class Fn>
  void Group(const char*, Fn&& fn) { fn(); }
  void Int32(const char*, int32_t& v) { WriteInt32(v); }
  void Byte(const char*, uint8_t& v) { WriteByte(v); }
  void Bool8(const char*, bool& v) { WriteByte(v ? 1 : 0); }
  void Double(const char*, double& v) { WriteDouble(v); }
  void String(const char*, std::string& v) { WriteString(v); }
  void Colour(const char*, ColorRef& v) { WriteUInt32(v); }
  void Rect(const char*, CRect& r);
  void Points(const char*, std::vector<CPoint>& points);
  void ShapePolygon(const char*, std::vector<CPoint>& points);
  void StringList(const char*, std::vector<std::string>& list);
  void IgnoreInt32(int count);
  void IgnoreStrings(int count);
  void IgnoreList() { WriteInt32(0); }
  void Kind(int32_t& kind, bool& extended);
  void PageCursor(const char*, int32_t& cursorNumber) { WriteInt32(cursorNumber + 1); }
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
  // Older files store some objects differently; the reader converts them back.
  void BeforeObject(CPageObject& object);
  void AfterObject(CPageObject& object);

 private:
  void WriteEncodedImage(const CStoredImage& image);
  void WriteZlibBlock(const std::vector<uint8_t>& data, bool compressed);

  int32_t version_;
  std::vector<uint8_t> out_;
  std::vector<CPageObject> saved_;
};

// Stores the object as a file of `version` would, so that reading it back and
// applying the conversions of older files gives the object again.
void UnconvertForVersion(CPageObject& object, int32_t version);

// zlib's one-shot compression at the best level.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data);

}  // namespace pictorun
