#pragma once
// Visits the records of a project and fills them from the JSON that `dump`
// writes (or an author writes by hand). Missing fields keep the defaults of a
// new record; unknown fields are errors, so a misspelt name never goes unseen.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/project/project.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {

struct JsonBuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct JsonBuildOptions {
  // Folder that "file" entries are relative to.
  std::string baseDir = ".";
  CLogFont defaultFont;
  // Compiles one script text line; returns false with a message when it cannot.
  std::function<bool(const std::string& text, CScriptLine& line, std::string& error)> compileLine;
};

class CJsonBuildArchive {
 public:
  static constexpr bool kLoading = true;

  CJsonBuildArchive(const Json& root, JsonBuildOptions options);

  int32_t Version() const { return kCurrentSchemaVersion; }

  template <class Fn>
  void Group(const char* name, Fn&& fn) {
    const Json* sub = Find(name);
    if (!sub) return;
    if (!sub->is_object()) Fail(name, "must be an object");
    Scope scope(*this, sub, name);
    fn();
  }
  void Int32(const char* name, int32_t& v);
  void Byte(const char* name, uint8_t& v);
  void Bool8(const char* name, bool& v);
  void Double(const char* name, double& v);
  void String(const char* name, std::string& v);
  void Colour(const char* name, ColorRef& v);
  void Rect(const char* name, CRect& r);
  void Points(const char* name, std::vector<CPoint>& points);
  void ShapePolygon(const char* name, std::vector<CPoint>& points) { Points(name, points); }
  void StringList(const char* name, std::vector<std::string>& list);
  void IgnoreInt32(int) {}
  void IgnoreStrings(int) {}
  void IgnoreList() {}
  void Kind(int32_t& kind, bool& extended);
  void PageCursor(const char* name, int32_t& cursorNumber) { Int32(name, cursorNumber); }
  void Script(const char* name, CScript& script);
  void Image(const char* name, CStoredImage& image) { ReadImage(name, image); }
  void Image4(const char* name, CStoredImage& image) { ReadImage(name, image); }
  void PagePicture(const char* name, CStoredImage& image) { ReadImage(name, image); }
  void BackdropImage(const char* name, CStoredImage& image, int32_t& width, int32_t& height);
  void Metafile(const char* name, CMetafile& metafile);
  void GifData(const char* name, std::vector<uint8_t>& data);
  void Pattern(const char* name, std::vector<uint8_t>& pattern, bool& compressed);
  void ByteBlock(const char* name, std::vector<uint8_t>& bytes);
  void EmbeddedFiles(const char* name, std::vector<CEmbeddedFile>& files);
  void Objects(const char* name, std::vector<std::unique_ptr<CPageObject>>& objects);
  void Pages(const char* name, std::vector<std::unique_ptr<CPage>>& pages);
  void BeforeObject(CPageObject&) {}
  void AfterObject(CPageObject&) {}

  // Marks top-level fields that the caller handles itself.
  void Accept(const char* name) { seen_[cur_].insert(name); }
  // Throws for every field of a visited object that no record took.
  void CheckAllFieldsUsed() const;

 private:
  struct Scope {
    Scope(CJsonBuildArchive& ar, const Json* node, const std::string& name);
    ~Scope();
    CJsonBuildArchive& ar;
    const Json* saved;
  };
  const Json* Find(const char* name);
  [[noreturn]] void Fail(const std::string& name, const std::string& why) const;
  std::vector<uint8_t> ReadBlockData(const char* name, const Json& j) const;
  void ReadImage(const char* name, CStoredImage& image);
  void ReadLine(const Json& j, CScriptLine& line);

  JsonBuildOptions options_;
  const Json* cur_;
  std::vector<std::string> path_;
  std::map<const Json*, std::set<std::string>> seen_;
  std::map<const Json*, std::string> paths_;
};

// Fills a project from the JSON of `dump`. Throws JsonBuildError with the
// field's path on any mistake.
void BuildProject(const Json& root, const JsonBuildOptions& options, CProject& project);

}  // namespace pictorun
