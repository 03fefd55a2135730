/*
 * Fills a project from a JSON tree by acting as the archive for the serialize functions: they ask
 * for fields by name, and each value is looked up in the current JSON object, checked and
 * converted. A missing field mostly leaves its target as it was. Scope moves the current object
 * down into a list element and back, while the path it keeps gives error messages their place. The
 * names asked for are remembered for each object, so that after the walk CheckAllFieldsUsed can
 * reject fields nothing asked for. BuildProject runs these steps in order.
 */
#include "tools/vldtool/json_build_archive.h"

#include <algorithm>
#include <filesystem>

#include "player/imaging/bmp_decode.h"
#include "player/imaging/jpeg_decode.h"
#include "player/imaging/png_io.h"
#include "player/platform/codepage.h"
#include "player/platform/text_compare.h"
#include "player/project/project_serialize.h"
#include "tools/vldtool/placeable_header.h"

namespace pictorun {
namespace {

std::string JoinPath(const std::vector<std::string>& path, const std::string& name) {
  std::string out;
  for (const auto& p : path) out += p + ".";
  return out + name;
}

// Checks small objects, such as images and data blocks, on the spot. They are read directly and
// not entered through a Scope, so CheckAllFieldsUsed does not look inside them.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  for (const auto& item : j.items()) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return item.key() == a; }))
      throw JsonBuildError(where + ": unknown field \"" + item.key() + "\"");
  }
}

}  // namespace

// Enters a child object for as long as the Scope lives. The path is also stored for the node,
// because path_ has moved on by the time CheckAllFieldsUsed needs it.
CJsonBuildArchive::Scope::Scope(CJsonBuildArchive& a, const Json* node, const std::string& name)
    : ar(a), saved(a.cur_) {
  ar.path_.push_back(name);
  ar.cur_ = node;
  std::string full;
  for (const auto& p : ar.path_) full += (full.empty() ? "" : ".") + p;
  ar.paths_[node] = full;
  // Creates an empty set of names, so that an object from which no field is read is still checked.
  ar.seen_[node];
}

// Goes back to the parent also when an exception passes through. Scopes have to end in the reverse
// order of their start, as only the last path part is dropped.
CJsonBuildArchive::Scope::~Scope() {
  ar.cur_ = saved;
  ar.path_.pop_back();
}

CJsonBuildArchive::CJsonBuildArchive(const Json& root, JsonBuildOptions options)
    : options_(std::move(options)), cur_(&root) {
  if (!root.is_object()) throw JsonBuildError("the project must be a JSON object");
  // The maps are keyed by the address of the JSON node, so the tree must stay alive and unchanged
  // while the archive is in use.
  seen_[&root];
  paths_[&root] = "(top)";
}

const Json* CJsonBuildArchive::Find(const char* name) {
  // The name is noted before the lookup, whether or not the field is there; a null result tells
  // the caller to keep its default.
  seen_[cur_].insert(name);
  auto it = cur_->find(name);
  return it == cur_->end() ? nullptr : &*it;
}

void CJsonBuildArchive::Fail(const std::string& name, const std::string& why) const {
  throw JsonBuildError(JoinPath(path_, name) + ": " + why);
}

// Compares the keys of each visited object with the names asked for. It makes sense only after the
// whole walk, since before that a valid field may not have been asked for yet.
void CJsonBuildArchive::CheckAllFieldsUsed() const {
  for (const auto& [node, names] : seen_) {
    for (const auto& item : node->items())
      if (!names.count(item.key()))
        throw JsonBuildError(paths_.at(node) + ": unknown field \"" + item.key() + "\"");
  }
}

void CJsonBuildArchive::Int32(const char* name, int32_t& v) {
  if (const Json* j = Find(name)) {
    if (!j->is_number_integer()) Fail(name, "must be an integer");
    int64_t x = j->get<int64_t>();
    // The range spans signed and unsigned 32-bit values, so that unsigned numbers can be written
    // as such: 4294967295 is accepted and stored as -1.
    if (x < INT32_MIN || x > int64_t(UINT32_MAX)) Fail(name, "out of range");
    v = static_cast<int32_t>(x);
  }
}

void CJsonBuildArchive::Byte(const char* name, uint8_t& v) {
  // Starting from the present value keeps it when the field is missing.
  int32_t x = v;
  Int32(name, x);
  if (x < 0 || x > 255) Fail(name, "must be 0 to 255");
  v = static_cast<uint8_t>(x);
}

void CJsonBuildArchive::Bool8(const char* name, bool& v) {
  if (const Json* j = Find(name)) {
    if (j->is_boolean()) v = j->get<bool>();
    else if (j->is_number_integer()) v = j->get<int64_t>() != 0;
    else Fail(name, "must be true or false");
  }
}

void CJsonBuildArchive::Double(const char* name, double& v) {
  if (const Json* j = Find(name)) {
    if (!j->is_number()) Fail(name, "must be a number");
    v = j->get<double>();
  }
}

void CJsonBuildArchive::String(const char* name, std::string& v) {
  if (const Json* j = Find(name)) {
    if (!j->is_string()) Fail(name, "must be a string");
    const std::string& s = j->get_ref<const std::string&>();
    // Checked before the conversion, so that a character outside the code page is reported rather
    // than lost.
    if (!Utf8FitsCp1252(s)) Fail(name, "has characters that code page 1252 cannot hold");
    v = Utf8ToCp1252(s);
  }
}

void CJsonBuildArchive::Colour(const char* name, ColorRef& v) {
  if (const Json* j = Find(name)) {
    try {
      v = ColourFromJson(*j);
    } catch (const std::exception& e) {
      // Throws the error again with the path of the field in front.
      Fail(name, e.what());
    }
  }
}

void CJsonBuildArchive::Rect(const char* name, CRect& r) {
  if (const Json* j = Find(name)) {
    if (!j->is_array() || j->size() != 4) Fail(name, "must be [left, top, right, bottom]");
    // An element of the wrong type makes get throw a JSON library exception, which BuildProject
    // turns into a JsonBuildError.
    r = {(*j)[0].get<int32_t>(), (*j)[1].get<int32_t>(), (*j)[2].get<int32_t>(), (*j)[3].get<int32_t>()};
  }
}

void CJsonBuildArchive::Points(const char* name, std::vector<CPoint>& points) {
  if (const Json* j = Find(name)) {
    if (!j->is_array()) Fail(name, "must be a list of [x, y]");
    // A list in the JSON replaces the points already there; it does not add to them.
    points.clear();
    for (const auto& p : *j) {
      if (!p.is_array() || p.size() != 2) Fail(name, "must be a list of [x, y]");
      points.push_back({p[0].get<int32_t>(), p[1].get<int32_t>()});
    }
  }
}

void CJsonBuildArchive::StringList(const char* name, std::vector<std::string>& list) {
  if (const Json* j = Find(name)) {
    if (!j->is_array()) Fail(name, "must be a list of strings");
    list.clear();
    for (const auto& s : *j) {
      if (!s.is_string()) Fail(name, "must be a list of strings");
      list.push_back(Utf8ToCp1252(s.get<std::string>()));
    }
  }
}

void CJsonBuildArchive::Kind(int32_t& kind, bool& extended) {
  Int32("kind", kind);
  Bool8("extended", extended);
}

// Takes a line in three forms: a string, an object with only "text", or a full record with
// "opcode". The first two go through the script compiler; a full record is copied field by field
// without it.
void CJsonBuildArchive::ReadLine(const Json& j, CScriptLine& line) {
  std::string text;
  if (j.is_string()) {
    text = j.get<std::string>();
  } else if (j.is_object() && !j.contains("opcode")) {
    CheckKeys(j, {"text"}, JoinPath(path_, "script line"));
    text = j.value("text", "");
  } else if (j.is_object()) {
    CheckKeys(j, {"text", "opcode", "object", "argument", "limit", "argument_count", "further_text",
                  "further_int_1", "further_int_2", "further_int_3"},
              JoinPath(path_, "script line"));
    // Missing texts become empty strings, and the missing numbers below become 0; only the opcode
    // is required.
    auto str = [&](const char* key) { return Utf8ToCp1252(j.value(key, "")); };
    line.opcode = j.at("opcode").get<int32_t>();
    line.objectText = str("object");
    line.argumentText = str("argument");
    line.limitText = str("limit");
    line.furtherText = str("further_text");
    line.argumentCount = j.value("argument_count", 0);
    line.furtherInt1 = j.value("further_int_1", 0);
    line.furtherInt2 = j.value("further_int_2", 0);
    line.furtherInt3 = j.value("further_int_3", 0);
    return;
  } else {
    Fail("script line", "must be a text line or a line record");
  }
  std::string error;
  // Tested only when a text line turns up, so a project made of full records can be built without
  // a compiler.
  if (!options_.compileLine) Fail("script line", "no script compiler");
  if (!options_.compileLine(Utf8ToCp1252(text), line, error))
    Fail("script line \"" + text + "\"", Cp1252ToUtf8(error));
}

void CJsonBuildArchive::Script(const char* name, CScript& script) {
  if (const Json* j = Find(name)) {
    if (!j->is_array()) Fail(name, "must be a list of lines");
    script.Clear();
    // Puts the script's name into the path, so that an error in a line tells which script it
    // belongs to.
    path_.push_back(name);
    for (const auto& item : *j) {
      CScriptLine line;
      ReadLine(item, line);
      script.Append(std::move(line));
    }
    path_.pop_back();
  }
}

// Gets the bytes of a block from base64 "data" or, failing that, from "file". When both are given,
// "data" wins. Having neither is an error, not an empty block.
std::vector<uint8_t> CJsonBuildArchive::ReadBlockData(const char* name, const Json& j) const {
  if (j.contains("data")) {
    try {
      return Base64Decode(j.at("data").get<std::string>());
    } catch (const std::exception&) {
      Fail(name, "\"data\" must be base64");
    }
  }
  if (j.contains("file")) {
    // A relative file name is taken from baseDir, not from the working directory.
    std::filesystem::path path = std::filesystem::path(options_.baseDir) / j.at("file").get<std::string>();
    try {
      return ReadWholeFile(path.string());
    } catch (const std::exception& e) {
      Fail(name, e.what());
    }
  }
  Fail(name, "has no \"data\" or \"file\" (dump with --with-data to keep contents)");
}

// Builds the picture from the first source that applies: "fill", then "file", then "data". A
// missing field leaves the image alone, while null clears it.
void CJsonBuildArchive::ReadImage(const char* name, CStoredImage& image) {
  const Json* found = Find(name);
  if (!found) return;
  image.Reset();
  const Json& j = *found;
  if (j.is_null()) return;
  if (!j.is_object()) Fail(name, "must be an image object or null");
  CheckKeys(j, {"width", "height", "encoding", "hash", "data", "file", "fill"}, JoinPath(path_, name));

  bool hasEncoding = j.contains("encoding");
  // Remembers whether the encoding was given, since a stated one must win over the one a JPEG file
  // implies.
  if (hasEncoding && !ImageEncodingFromName(j.at("encoding").get<std::string>().c_str(), image.encoding))
    Fail(name, "unknown encoding \"" + j.at("encoding").get<std::string>() + "\"");
  int32_t width = j.value("width", 0), height = j.value("height", 0);
  // Decodes the pixels and keeps the original bytes only when the picture is to be stored as JPEG.
  // A .jpg file with another stated encoding is therefore stored from its pixels.
  auto decodeJpeg = [&](std::vector<uint8_t> bytes) {
    auto decoded = DecodeJpegMemory(bytes.data(), bytes.size());
    if (!decoded) Fail(name, "is not a JPEG file libjpeg can read");
    image.image = std::move(*decoded);
    if (!hasEncoding) image.encoding = ImageEncoding::kJpeg;
    if (image.encoding == ImageEncoding::kJpeg) image.jpeg = std::move(bytes);
  };

  if (j.contains("fill")) {
    ColorRef c = ColourFromJson(j.at("fill"));
    if (width <= 0 || height <= 0) Fail(name, "a fill needs a width and a height");
    image.image.width = width;
    image.image.height = height;
    image.image.pixels.resize(size_t(width) * height * 3);
    for (size_t i = 0; i < image.image.pixels.size(); i += 3) {
      // The low byte of the colour comes first in the pixel, so 0x0000FF gives the bytes 255, 0,
      // 0.
      image.image.pixels[i] = c & 0xFF;
      image.image.pixels[i + 1] = (c >> 8) & 0xFF;
      image.image.pixels[i + 2] = (c >> 16) & 0xFF;
    }
  } else if (j.contains("file")) {
    std::filesystem::path path = std::filesystem::path(options_.baseDir) / j.at("file").get<std::string>();
    // The ending, in either case, picks the decoder; anything but JPEG and PNG is tried as a BMP.
    // The size comes from the decoded picture, not from the JSON.
    std::string ext = ToLowerAscii(path.extension().string());
    if (ext == ".jpg" || ext == ".jpeg") {
      decodeJpeg(ReadBlockData(name, j));
    } else {
      auto decoded = ext == ".png" ? ReadPng(path.string()) : DecodeBmpFile(path.string());
      if (!decoded) Fail(name, "cannot read picture " + path.string());
      image.image = std::move(*decoded);
    }
  } else if (image.encoding == ImageEncoding::kJpeg) {
    // JPEG data carries its own size, so the width and height in the JSON are not used.
    decodeJpeg(ReadBlockData(name, j));
  } else {
    image.image.pixels = ReadBlockData(name, j);
    image.image.width = width;
    image.image.height = height;
    // Raw pixels have no size of their own and must match exactly: 10 x 5 needs 150 bytes. The
    // sign is tested first, as a negative size would turn into a huge one in the cast.
    if (width < 0 || height < 0 || image.image.pixels.size() != size_t(width) * size_t(height) * 3)
      Fail(name, "\"data\" must hold width x height x 3 bytes");
  }
  // Catches a fill, PNG or BMP combined with the jpeg encoding: there are pixels, but no JPEG
  // bytes to store.
  if (image.encoding == ImageEncoding::kJpeg && image.jpeg.empty())
    Fail(name, "the jpeg encoding needs a JPEG file or JPEG data");
}

void CJsonBuildArchive::BackdropImage(const char* name, CStoredImage& image, int32_t& width,
                                      int32_t& height) {
  ReadImage(name, image);
  // The size follows the picture; without one, width and height keep their values.
  if (image.Present()) {
    width = image.image.width;
    height = image.image.height;
  }
}

void CJsonBuildArchive::Metafile(const char* name, CMetafile& metafile) {
  if (const Json* j = Find(name)) {
    CheckKeys(*j, {"size", "hash", "data", "file", "header"}, JoinPath(path_, name));
    metafile.bits = ReadBlockData(name, *j);
    if (!j->contains("header")) {
      // Without a stored header one is made from the metafile's bits, so the bits have to be read
      // first.
      metafile.placeableHeader = PlaceableHeaderFor(metafile.bits);
      return;
    }
    std::vector<uint8_t> header = Base64Decode(j->value("header", ""));
    // The header has a fixed size, and the copy below relies on this check to stay within it.
    if (header.size() != metafile.placeableHeader.size()) Fail(name, "\"header\" must hold 24 bytes");
    std::copy(header.begin(), header.end(), metafile.placeableHeader.begin());
  }
}

void CJsonBuildArchive::GifData(const char* name, std::vector<uint8_t>& data) {
  if (const Json* j = Find(name)) {
    // "size" and "hash" are accepted but not read; the length comes from the data itself.
    CheckKeys(*j, {"size", "hash", "data", "file"}, JoinPath(path_, name));
    data = ReadBlockData(name, *j);
  }
}

void CJsonBuildArchive::Pattern(const char* name, std::vector<uint8_t>& pattern, bool& compressed) {
  const Json* j = Find(name);
  // Null counts as a missing field here and leaves the pattern as it was.
  if (!j || j->is_null()) return;
  CheckKeys(*j, {"size", "hash", "data", "file", "compressed"}, JoinPath(path_, name));
  pattern = ReadBlockData(name, *j);
  compressed = j->value("compressed", true);
}

void CJsonBuildArchive::ByteBlock(const char* name, std::vector<uint8_t>& bytes) {
  if (const Json* j = Find(name)) {
    CheckKeys(*j, {"size", "hash", "data", "file"}, JoinPath(path_, name));
    bytes = ReadBlockData(name, *j);
  }
}

void CJsonBuildArchive::EmbeddedFiles(const char* name, std::vector<CEmbeddedFile>& files) {
  const Json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "must be a list");
  files.clear();
  for (const auto& item : *j) {
    CheckKeys(item, {"name", "type", "compressed", "size", "hash", "data", "file"}, JoinPath(path_, name));
    CEmbeddedFile file;
    file.name = Utf8ToCp1252(item.value("name", ""));
    // The type of the default decides what value returns, so the u keeps the file type unsigned.
    file.type = item.value("type", 10u);
    file.compressed = item.value("compressed", true);
    file.data = ReadBlockData(name, item);
    files.push_back(std::move(file));
  }
}

void CJsonBuildArchive::Objects(const char* name, std::vector<std::unique_ptr<CPageObject>>& objects) {
  const Json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "must be a list");
  objects.clear();
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& item = (*j)[i];
    if (!item.is_object()) Fail(name, "must be a list of objects");
    // The object starts with the default font, which stays where the JSON names no other.
    auto object = std::make_unique<CPageObject>(options_.defaultFont);
    // Lasts until the end of this round, so the fields SerializeObject asks for are looked up in
    // this item, and errors name it by its index, counted from 0.
    Scope scope(*this, &item, std::string(name) + "[" + std::to_string(i) + "]");
    SerializeObject(*this, *object);
    objects.push_back(std::move(object));
  }
}

void CJsonBuildArchive::Pages(const char* name, std::vector<std::unique_ptr<CPage>>& pages) {
  const Json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) Fail(name, "must be a list");
  pages.clear();
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& item = (*j)[i];
    if (!item.is_object()) Fail(name, "must be a list of pages");
    auto page = std::make_unique<CPage>();
    Scope scope(*this, &item, std::string(name) + "[" + std::to_string(i) + "]");
    // Reads from the page's own JSON object, which the Scope above has made current.
    SerializePage(*this, *page);
    pages.push_back(std::move(page));
  }
}

void BuildProject(const Json& root, const JsonBuildOptions& options, CProject& project) {
  CJsonBuildArchive ar(root, options);
  // These top-level keys are registered up front, so that the final check does not take them for
  // unknown fields.
  for (const char* handled : {"format", "version", "compressed", "standalone", "empty"}) ar.Accept(handled);
  try {
    SerializeDocument(ar, project);
  } catch (const nlohmann::json::exception& e) {
    // Callers thus get the same error type for a wrongly typed value as for the other build
    // errors.
    throw JsonBuildError(std::string("wrong type of value: ") + e.what());
  }
  // Has to come after the walk, which is what collects the known names.
  ar.CheckAllFieldsUsed();
}

}  // namespace pictorun
