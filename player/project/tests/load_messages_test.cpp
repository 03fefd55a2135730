// Every message of the container reader, and the projects it still loads.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "player/project/tests/project_fixtures.h"
#include "tools/vldtool/archive_writer.h"

namespace pictorun::testing {
namespace {

// Yields the length byte and the text with nothing after it, so a container made from this alone
// ends right behind its magic.
std::vector<uint8_t> Magic(const std::string& magic) {
  std::vector<uint8_t> out;
  PutString(out, magic);
  return out;
}

// A version-26 container whose zlib layer announces U and stores C bytes.
std::vector<uint8_t> ZlibLayer(uint32_t size, const std::vector<uint8_t>& stored, uint32_t storedSize) {
  std::vector<uint8_t> out = Magic("Velmarine26");
  // The 1 is the compressed flag. The inflated size, the packed size and the packed bytes follow,
  // and storedSize is written as given so that a test can announce a length that differs from the
  // bytes supplied.
  PutInt32(out, 1);
  PutInt32(out, static_cast<int32_t>(size));
  // A layer of size zero ends here: no packed size follows it.
  if (size == 0) return out;
  PutInt32(out, static_cast<int32_t>(storedSize));
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

Json MinimalJson() { return Json{{"page_manager", {{"pages", {Json{{"name", "Only"}}}}}}}; }

// Each row must yield no project and exactly one message, so a failure reported twice, or a record
// message shown before the layer is refused, also fails the test.
TEST(LoadMessages, ContainerFailures) {
  std::vector<uint8_t> inner = ProjectBytes(MinimalJson(), 26, false);
  std::vector<uint8_t> notVld = Magic("Hello");
  // The magic is wrong only inside the layer, so the outer container passes and the complaint
  // comes from the inner reader, whose message carries an empty file name.
  std::vector<uint8_t> badInner = Magic("NotAProject26");
  PutInt32(badInner, 0);
  const std::vector<uint8_t> packedBadInner = Deflate(badInner);
  const uint32_t badInnerSize = uint32_t(badInner.size()), packedSize = uint32_t(packedBadInner.size());
  // A layer is read as it inflates, but a damaged one is refused whole: what
  // its records said before the damage showed is never shown.
  std::vector<uint8_t> wrongChecksum = packedBadInner;
  // A zlib stream ends with its Adler-32 checksum. Flipping one bit there leaves the packed data
  // intact, so the fault shows only after all inner bytes have been inflated.
  wrongChecksum.back() ^= 1;
  std::vector<uint8_t> half = inner;
  // The records are cut before packing, so the layer itself is a valid zlib stream and only the
  // record reader runs out of data.
  half.resize(half.size() / 2);
  std::vector<uint8_t> packedHalf = Deflate(half);
  const uint32_t halfSize = uint32_t(half.size()), packedHalfSize = uint32_t(packedHalf.size());
  std::vector<uint8_t> halfWrongChecksum = packedHalf;
  halfWrongChecksum.back() ^= 1;
  // The sizes choose the error. Deflate expands at most about 1032 to 1, so 4 packed bytes cannot
  // give 4000000. Announcing packedSize - 4 drops the four checksum bytes, which is a zlib
  // failure, while packedSize + 1 asks for a byte the file does not have, which is a truncation.
  struct Row {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  } rows[] = {
      {"empty file", {}, "The file test.vld is not a VLD file!"},
      {"other magic", notVld, "The file test.vld is not a VLD file!"},
      {"no version", Magic("Velmarine"), "This file is corrupted or it was created for new version of VLM player."},
      {"bad zlib", ZlibLayer(100, {1, 2, 3, 4}, 4), "Uncompression failed (Secure layer)"},
      {"size beyond zlib's reach", ZlibLayer(4000000, {0x78, 0x9c, 3, 0}, 4), "Uncompression failed (Secure layer)"},
      {"inner magic", ZlibLayer(badInnerSize, packedBadInner, packedSize), "The file  is not a VLD file!"},
      {"inner magic, wrong checksum", ZlibLayer(badInnerSize, wrongChecksum, packedSize),
       "Uncompression failed (Secure layer)"},
      {"inner magic, layer longer than announced", ZlibLayer(badInnerSize - 1, packedBadInner, packedSize),
       "Uncompression failed (Secure layer)"},
      {"inner magic, layer shorter than announced", ZlibLayer(badInnerSize + 1, packedBadInner, packedSize),
       "Uncompression failed (Secure layer)"},
      {"inner magic, packed bytes cut", ZlibLayer(badInnerSize, packedBadInner, packedSize - 4),
       "Uncompression failed (Secure layer)"},
      {"packed bytes missing", ZlibLayer(badInnerSize, packedBadInner, packedSize + 1),
       "The file test.vld is truncated or damaged: its data ends in the middle of a record."},
      {"records cut", ZlibLayer(halfSize, packedHalf, packedHalfSize),
       "The file test.vld is truncated or damaged: its data ends in the middle of a record."},
      {"records cut, wrong checksum", ZlibLayer(halfSize, halfWrongChecksum, packedHalfSize),
       "Uncompression failed (Secure layer)"},
  };
  for (const auto& row : rows) {
    LoadResult r = LoadBytes(row.bytes);
    EXPECT_FALSE(r.project) << row.what;
    ASSERT_EQ(r.messages.size(), 1u) << row.what;
    EXPECT_EQ(r.messages[0], row.message) << row.what;
  }
}

// Two special sizes are accepted: an inflated size of 0 gives a project without pages, and a
// packed size of 0 means the bytes follow uncompressed, with the inflated size as their length.
TEST(LoadMessages, ZlibLayerForms) {
  std::vector<uint8_t> inner = ProjectBytes(MinimalJson(), 26, false);
  LoadResult empty = LoadBytes(ZlibLayer(0, {}, 0));
  ASSERT_TRUE(empty.project);
  EXPECT_TRUE(empty.project->pageManager.pages.empty());
  LoadResult stored = LoadBytes(ZlibLayer(uint32_t(inner.size()), inner, 0));
  ASSERT_TRUE(stored.project);
  EXPECT_EQ(stored.project->pageManager.pages.at(0)->name, "Only");
  EXPECT_TRUE(stored.messages.empty());
}

// The digits of the whole magic are joined into one number, wherever they stand: a 1 in front and
// a 2 at the end give 12. No digits give 0, and a number too large for 32 bits stops at INT32_MAX.
TEST(LoadMessages, MagicSelectsSchemaVersion) {
  EXPECT_EQ(SchemaVersionFromMagic("Velmarine26"), 26);
  EXPECT_EQ(SchemaVersionFromMagic("Velmarine7"), 7);
  EXPECT_EQ(SchemaVersionFromMagic("1VelmarineVelmarine2"), 12);
  EXPECT_EQ(SchemaVersionFromMagic("Velmarine 9x"), 9);
  EXPECT_EQ(SchemaVersionFromMagic("Velmarine"), 0);
  EXPECT_EQ(SchemaVersionFromMagic("Velmarine99999999999"), INT32_MAX);
  // Version 7 has no compressed flag: the document record follows the magic.
  LoadResult r = LoadBytes(ProjectBytes(MinimalJson(), 7));
  ASSERT_TRUE(r.project);
  EXPECT_EQ(r.project->schemaVersion, 7);
}

// Both loads fail, but the second passes true to stay quiet, so only the first path is reported.
TEST(LoadMessages, MissingFile) {
  std::vector<std::string> messages;
  CProjectLoader loader([&](const std::string& m) { messages.push_back(m); });
  EXPECT_FALSE(loader.LoadFile("/nonexistent/show.vld"));
  EXPECT_FALSE(loader.LoadFile("/nonexistent/quiet.vld", true));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Cannot find the file\n/nonexistent/show.vld");
}

// Only a regular file holds a project: a device or a folder is not read, and a
// pipe does not stall the player.
TEST(LoadMessages, WhatIsNoFileCannotBeOpened) {
  // The process id keeps test runs that share a temporary folder apart. Leftovers are removed
  // first because mkfifo fails when the name already exists.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("not-files-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.vld");
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here. A
  // loader that opened it in that way would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe.vld").c_str(), 0600), 0);
  for (const std::string path : {std::string("/dev/zero"), (dir / "folder.vld").string(), (dir / "pipe.vld").string()}) {
    std::vector<std::string> messages;
    CProjectLoader loader([&](const std::string& m) { messages.push_back(m); });
    EXPECT_FALSE(loader.LoadFile(path));
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot find the file\n" + path});
  }
  std::filesystem::remove_all(dir);
}

TEST(LoadMessages, LongAndWideStrings) {
  auto project = ProjectFromJson(MinimalJson());
  // 70000 does not fit a 16-bit length, so this string needs the widest length prefix.
  project->settings.title = std::string(70000, 'x');
  LoadResult r = LoadBytes(WriteContainer(*project, {26, false}));
  ASSERT_TRUE(r.project);
  EXPECT_EQ(r.project->settings.title.size(), 70000u);

  // 0xFF 0xFE 0xFF announces UTF-16 with a second prefix; the text becomes 1252.
  project->settings.title = "@@@@";
  // Written uncompressed so that the title can be found as plain bytes: the length 4 and four @
  // signs, a run chosen to be easy to search for.
  std::vector<uint8_t> bytes = WriteContainer(*project, {26, false});
  std::vector<uint8_t> from = {4, '@', '@', '@', '@'};
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(at, bytes.end());
  at = bytes.erase(at, at + 5);
  // The 3 counts UTF-16 units, not bytes. They are H, U+00E9 and U+20AC, low byte first; code page
  // 1252 holds the last two as 0xE9 and 0x80.
  bytes.insert(at, {0xFF, 0xFE, 0xFF, 3, 'H', 0, 0xE9, 0, 0xAC, 0x20});
  LoadResult wide = LoadBytes(bytes);
  ASSERT_TRUE(wide.project);
  EXPECT_EQ(wide.project->settings.title, "H\xE9\x80");
}

// The second object is there to show whether the reader still stands at the right place after a
// bad picture in the first.
Json PictureObject(Json image) {
  return Json{{"page_manager",
               {{"pages",
                 {Json{{"name", "P"},
                       {"objects",
                        {Json{{"kind", 3}, {"name", "Pic"}, {"image_1", std::move(image)}},
                         Json{{"kind", 1}, {"name", "After"}}}}}}}}}};
}

// Replaces the first occurrence of `from` in `bytes` with `to` (same length).
void Patch(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
  auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  // A failed ASSERT returns only from this helper; the calling test is marked as failed but runs
  // on with unpatched bytes.
  ASSERT_NE(it, bytes.end());
  std::copy(to.begin(), to.end(), it);
}

std::vector<uint8_t> Le(uint32_t a, uint32_t b) {
  std::vector<uint8_t> out;
  PutInt32(out, int32_t(a));
  PutInt32(out, int32_t(b));
  return out;
}

TEST(LoadMessages, ImageFailuresLeaveTheImageOut) {
  Json raw = {{"width", 2}, {"height", 2}, {"encoding", "raw"}, {"data", Base64Encode(std::vector<uint8_t>(12, 5))}};
  // Method 2 (raw) followed by 12 pixel bytes; patch the method to an unknown one.
  std::vector<uint8_t> bytes = ProjectBytes(PictureObject(raw), 26);
  std::vector<uint8_t> marker = Le(600000, 2);
  // The pattern is four little-endian integers, 600000, 2, 2 and 2. Only the last, the method,
  // changes, to 7.
  Patch(bytes, {0xC0, 0x27, 0x09, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0},
        {0xC0, 0x27, 0x09, 0, 2, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0});
  LoadResult r = LoadBytes(bytes);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages[0], "Error 1001: Corrupted File");

  // A zlib picture whose data does not inflate.
  Json zlib = raw;
  zlib["encoding"] = "zlib";
  bytes = ProjectBytes(PictureObject(zlib), 26);
  // Packing the same 12 pixel bytes again gives the very bytes the writer stored, which is how
  // they are found. This holds only while the writer packs pictures with the same settings as
  // Deflate.
  std::vector<uint8_t> packed = Deflate(std::vector<uint8_t>(12, 5));
  std::vector<uint8_t> broken = packed;
  // The first two bytes are the zlib header, so this damages the start of the deflate data itself.
  broken[2] ^= 0xFF;
  Patch(bytes, packed, broken);
  r = LoadBytes(bytes);
  ASSERT_TRUE(r.project);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "Uncompress failed");
  const auto& objects = r.project->pageManager.pages[0]->objects;
  // The failure costs only the picture: its slot stays empty and the next object is read whole.
  EXPECT_FALSE(objects[0]->image[0].Present());
  EXPECT_EQ(objects[1]->name, "After");
}

TEST(LoadMessages, OversizedPictures) {
  // A plain picture beyond the format's limit stops the load.
  std::vector<uint8_t> out = ProjectBytes(PictureObject(Json{{"width", 1}, {"height", 1}, {"encoding", "plain"},
                                                              {"data", Base64Encode({1, 2, 3})}}),
                                          26);
  // Both sides go from 1 to 0x2710, which is 10000. At three bytes a pixel that announces
  // 300000000 bytes, while the three real pixel bytes stay as they are.
  Patch(out, {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3}, {0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0, 1, 2, 3});
  LoadResult r = LoadBytes(out);
  EXPECT_FALSE(r.project);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "ERROR 0: This file cannot be loaded!");

  // An encoded JPEG announced larger than the limit: refused, its bytes passed over.
  Json jpeg = {{"encoding", "jpeg"}, {"data", Base64Encode(SolidJpeg(2, 2, 1, 2, 3))}};
  out = ProjectBytes(PictureObject(jpeg), 26);
  uint32_t size = uint32_t(SolidJpeg(2, 2, 1, 2, 3).size());
  // Method 1 and the size after it are matched together, since the bytes of a lone 1 could occur
  // much earlier in the file. Only the size is changed.
  std::vector<uint8_t> from = {1, 0, 0, 0};
  PutInt32(from, int32_t(size));
  std::vector<uint8_t> to = {1, 0, 0, 0};
  PutInt32(to, 75000001);
  Patch(out, from, to);
  r = LoadBytes(out);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages[0], "This file is corrupted");
  EXPECT_FALSE(r.project);  // the announced bytes are not there
}

TEST(LoadMessages, BlockInflationFailuresGoOn) {
  Json json = MinimalJson();
  json["page_manager"]["pages"][0]["pattern"] = {{"data", Base64Encode(std::vector<uint8_t>(64, 9))}};
  json["page_manager"]["embedded_files"] = {
      {{"name", "a.wav"}, {"type", 2}, {"data", Base64Encode(std::vector<uint8_t>(80, 4))}}};
  std::vector<uint8_t> bytes = ProjectBytes(json, 26);
  // The pattern and the sound use different fill values and lengths so that their packed streams
  // differ and Patch damages one of each.
  for (auto block : {std::vector<uint8_t>(64, 9), std::vector<uint8_t>(80, 4)}) {
    std::vector<uint8_t> packed = Deflate(block), broken = packed;
    broken[3] ^= 0x55;
    Patch(bytes, packed, broken);
  }
  LoadResult r = LoadBytes(bytes);
  ASSERT_TRUE(r.project);
  // The messages come in file order, the page pattern before the embedded sound. Neither stops the
  // load, and the sound's entry keeps its name.
  EXPECT_EQ(r.messages, (std::vector<std::string>{"Uncompression failed (2)", "Uncompression failed (Embedded Sound)"}));
  EXPECT_EQ(r.project->pageManager.embeddedFiles.at(0).name, "a.wav");
}

// Names of up to 32 characters are taken as stored; a longer one is replaced by Arial rather than
// cut.
TEST(LoadMessages, FaceNameRule) {
  for (auto [length, taken] : {std::pair{31, true}, {32, true}, {33, false}}) {
    auto project = ProjectFromJson(PictureObject(nullptr));
    project->pageManager.pages[0]->objects[0]->font.faceName = std::string(length, 'F');
    LoadResult r = LoadBytes(WriteContainer(*project, {26, false}));
    ASSERT_TRUE(r.project);
    EXPECT_EQ(r.project->pageManager.pages[0]->objects[0]->font.faceName,
              taken ? std::string(length, 'F') : std::string("Arial"))
        << length;
  }
}

}  // namespace
}  // namespace pictorun::testing
