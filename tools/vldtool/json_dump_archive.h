#pragma once
// Visits the records of a loaded project and writes every stored field under
// its generic name as JSON.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/project/project.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {

struct JsonDumpOptions {
  // Include pictures, blocks and embedded files as base64, so `build` can
  // write them again; without it they appear as sizes and hashes.
  bool withData = false;
  std::function<std::string(const CScriptLine&)> formatLine;
};

class CJsonDumpArchive {
 public:
  static constexpr bool kLoading = false;

  CJsonDumpArchive(int32_t version, JsonDumpOptions options, Json& root)
      : version_(version), options_(std::move(options)), cur_(&root) {}

  int32_t Version() const { return version_; }

  template <class Fn>
  void Group(const char* name, Fn&& fn) {
    Json& sub = (*cur_)[name];
    if (sub.is_null()) sub = Json::object();
    Json* saved = cur_;
    cur_ = &sub;
    fn();
    cur_ = saved;
  }
  void Int32(const char* name, int32_t& v) { (*cur_)[name] = v; }
  void Byte(const char* name, uint8_t& v) { (*cur_)[name] = v; }
  void Bool8(const char* name, bool& v) { (*cur_)[name] = v; }
  void Double(const char* name, double& v) { (*cur_)[name] = v; }
  void String(const char* name, std::string& v);
  void Colour(const char* name, ColorRef& v) { (*cur_)[name] = ColourToJson(v); }
  void Rect(const char* name, CRect& r) { (*cur_)[name] = {r.left, r.top, r.right, r.bottom}; }
  void Points(const char* name, std::vector<CPoint>& points);
  void ShapePolygon(const char* name, std::vector<CPoint>& points) { Points(name, points); }
  void StringList(const char* name, std::vector<std::string>& list);
  void IgnoreInt32(int) {}
  void IgnoreStrings(int) {}
  void IgnoreList() {}
  void Kind(int32_t& kind, bool& extended);
  void PageCursor(const char* name, int32_t& cursorNumber) { (*cur_)[name] = cursorNumber; }
  void Script(const char* name, CScript& script);
  void Image(const char* name, CStoredImage& image) { (*cur_)[name] = ImageJson(image); }
  void Image4(const char* name, CStoredImage& image) { (*cur_)[name] = ImageJson(image); }
  void PagePicture(const char* name, CStoredImage& image) { (*cur_)[name] = ImageJson(image); }
  void BackdropImage(const char* name, CStoredImage& image, int32_t&, int32_t&) {
    (*cur_)[name] = ImageJson(image);
  }
  void Metafile(const char* name, CMetafile& metafile);
  void GifData(const char* name, std::vector<uint8_t>& data) { (*cur_)[name] = BlockJson(data); }
  void Pattern(const char* name, std::vector<uint8_t>& pattern, bool& compressed);
  void ByteBlock(const char* name, std::vector<uint8_t>& bytes) { (*cur_)[name] = BlockJson(bytes); }
  void EmbeddedFiles(const char* name, std::vector<CEmbeddedFile>& files);
  void Objects(const char* name, std::vector<std::unique_ptr<CPageObject>>& objects);
  void Pages(const char* name, std::vector<std::unique_ptr<CPage>>& pages);
  void BeforeObject(CPageObject&) {}
  void AfterObject(CPageObject&) {}

 private:
  Json ImageJson(const CStoredImage& image) const;
  Json BlockJson(const std::vector<uint8_t>& bytes) const;
  // A JSON list with one object per item, filled by `visit`.
  template <class Item, class Visit>
  void List(const char* name, std::vector<std::unique_ptr<Item>>& items, Visit visit);

  int32_t version_;
  JsonDumpOptions options_;
  Json* cur_;
};

// The whole project as JSON: format, version, compression, standalone trailer,
// settings and page manager.
Json DumpProject(CProject& project, const JsonDumpOptions& options);

}  // namespace pictorun
