/*
 * Acts as the visitor the project serializer calls with names and references, and turns those
 * calls into JSON. Values go to the object cur_ points at; groups and lists move that pointer into
 * a nested object and put it back afterwards. DumpProject writes a few header keys first, then
 * lets SerializeDocument drive the archive. The archive converts texts from code page 1252,
 * because JSON holds UTF-8.
 */
#include "tools/vldtool/json_dump_archive.h"

#include "player/platform/codepage.h"
#include "player/project/project_serialize.h"

namespace pictorun {

void CJsonDumpArchive::String(const char* name, std::string& v) { (*cur_)[name] = Cp1252ToUtf8(v); }

void CJsonDumpArchive::Points(const char* name, std::vector<CPoint>& points) {
  // Starts as an array so that an empty polygon gives [] rather than null. Points (3,4) and (5,6)
  // give [[3,4],[5,6]].
  Json list = Json::array();
  for (const auto& p : points) list.push_back({p.x, p.y});
  (*cur_)[name] = std::move(list);
}

void CJsonDumpArchive::StringList(const char* name, std::vector<std::string>& list) {
  Json out = Json::array();
  for (const auto& s : list) out.push_back(Cp1252ToUtf8(s));
  (*cur_)[name] = std::move(out);
}

void CJsonDumpArchive::Kind(int32_t& kind, bool& extended) {
  (*cur_)["kind"] = kind;
  (*cur_)["extended"] = extended;
}

void CJsonDumpArchive::Script(const char* name, CScript& script) {
  Json lines = Json::array();
  for (const auto& line : script.lines) {
    Json j = Json::object();
    // The formatter is optional, and calling an empty std::function would throw; without one the
    // line keeps only its raw fields.
    if (options_.formatLine) j["text"] = Cp1252ToUtf8(options_.formatLine(line));
    j["opcode"] = line.opcode;
    j["object"] = Cp1252ToUtf8(line.objectText);
    j["argument"] = Cp1252ToUtf8(line.argumentText);
    j["limit"] = Cp1252ToUtf8(line.limitText);
    j["argument_count"] = line.argumentCount;
    // Fields the player never interprets appear only when they hold something.
    if (!line.furtherText.empty()) j["further_text"] = Cp1252ToUtf8(line.furtherText);
    if (line.furtherInt1) j["further_int_1"] = line.furtherInt1;
    if (line.furtherInt2) j["further_int_2"] = line.furtherInt2;
    if (line.furtherInt3) j["further_int_3"] = line.furtherInt3;
    lines.push_back(std::move(j));
  }
  (*cur_)[name] = std::move(lines);
}

Json CJsonDumpArchive::ImageJson(const CStoredImage& image) const {
  // An absent picture still gets its key, with null as the value.
  if (!image.Present()) return nullptr;
  Json j = Json::object();
  j["width"] = image.image.width;
  j["height"] = image.image.height;
  j["encoding"] = ImageEncodingName(image.encoding);
  j["hash"] = HashHex(image.image.pixels);
  // The data is the kept JPEG bytes when there are some, and the pixels otherwise. The hash above
  // covers the pixels in both cases, so for a JPEG it is not a hash of the data.
  if (options_.withData)
    j["data"] = Base64Encode(image.encoding == ImageEncoding::kJpeg && !image.jpeg.empty() ? image.jpeg
                                                                                            : image.image.pixels);
  return j;
}

Json CJsonDumpArchive::BlockJson(const std::vector<uint8_t>& bytes) const {
  Json j = Json::object();
  j["size"] = bytes.size();
  j["hash"] = HashHex(bytes);
  if (options_.withData) j["data"] = Base64Encode(bytes);
  return j;
}

void CJsonDumpArchive::Metafile(const char* name, CMetafile& metafile) {
  Json j = BlockJson(metafile.bits);
  j["header"] = Base64Encode(std::vector<uint8_t>(metafile.placeableHeader.begin(), metafile.placeableHeader.end()));
  (*cur_)[name] = std::move(j);
}

void CJsonDumpArchive::Pattern(const char* name, std::vector<uint8_t>& pattern, bool& compressed) {
  if (pattern.empty()) {
    (*cur_)[name] = nullptr;
    return;
  }
  Json j = BlockJson(pattern);
  j["compressed"] = compressed;
  (*cur_)[name] = std::move(j);
}

void CJsonDumpArchive::EmbeddedFiles(const char* name, std::vector<CEmbeddedFile>& files) {
  Json list = Json::array();
  for (const auto& file : files) {
    Json j = Json::object();
    j["name"] = Cp1252ToUtf8(file.name);
    j["type"] = file.type;
    // A version 10 project gives entries without this key; from version 11 on it is written even
    // when false.
    if (version_ >= 11) j["compressed"] = file.compressed;
    j.update(BlockJson(file.data));
    list.push_back(std::move(j));
  }
  (*cur_)[name] = std::move(list);
}

// Points cur_ at a local object while visit fills it, then moves that object into the list. The
// saved pointer is local to each call, so a list visited inside another one returns to the right
// parent.
template <class Item, class Visit>
void CJsonDumpArchive::List(const char* name, std::vector<std::unique_ptr<Item>>& items, Visit visit) {
  Json list = Json::array();
  Json* saved = cur_;
  for (auto& item : items) {
    Json j = Json::object();
    cur_ = &j;
    visit(*item);
    list.push_back(std::move(j));
  }
  // Must come before the write below: cur_ still holds the address of the last item's object,
  // which ended with the loop.
  cur_ = saved;
  (*cur_)[name] = std::move(list);
}

void CJsonDumpArchive::Objects(const char* name, std::vector<std::unique_ptr<CPageObject>>& objects) {
  List(name, objects, [this](CPageObject& object) { SerializeObject(*this, object); });
}

void CJsonDumpArchive::Pages(const char* name, std::vector<std::unique_ptr<CPage>>& pages) {
  List(name, pages, [this](CPage& page) { SerializePage(*this, page); });
}

Json DumpProject(CProject& project, const JsonDumpOptions& options) {
  Json root = Json::object();
  root["format"] = "pictorun-vld";
  root["version"] = project.schemaVersion;
  root["compressed"] = project.compressed;
  if (project.standalone.present) {
    root["standalone"] = {{"one_instance", project.standalone.oneInstance},
                          {"instance_name", project.standalone.instanceName}};
  }
  // Such a project is dumped as its header keys and this mark alone; the document is not visited.
  if (project.emptyZlibLayer) {
    root["empty"] = true;
    return root;
  }
  // The archive writes straight into root, so the document's outermost keys land beside format and
  // version.
  CJsonDumpArchive ar(project.schemaVersion, options, root);
  SerializeDocument(ar, project);
  return root;
}

}  // namespace pictorun
