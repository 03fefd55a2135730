// Projects written by the tool read back field for field, at every schema
// version, compressed or not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "player/project/tests/project_fixtures.h"

namespace pictorun::testing {
namespace {

struct Case {
  int32_t version;
  bool compress;
};

class RoundTrip : public ::testing::TestWithParam<Case> {};

// Takes the sample through the writer and the loader, then compares dumps rather than bytes, so a
// failure names the first line that differs. The load must also stay silent: one message fails the
// test even when a project comes back.
TEST_P(RoundTrip, ReadsBackWhatTheVersionHolds) {
  const Case c = GetParam();
  auto original = ProjectFromJson(SampleProjectJson());
  auto bytes = WriteContainer(*original, {c.version, c.compress});
  LoadResult loaded = LoadBytes(bytes);
  ASSERT_TRUE(loaded.project) << (loaded.messages.empty() ? "" : loaded.messages.front());
  EXPECT_TRUE(loaded.messages.empty());

  // The original seen through the same version shows exactly the fields stored.
  original->schemaVersion = c.version;
  // Compression counts only from version 13 on: {13, true} expects a compressed project, while a
  // row {12, true} would expect a plain one.
  original->compressed = c.compress && c.version >= 13;
  Json expected = DumpWithData(*original);
  Json actual = DumpWithData(*loaded.project);
  EXPECT_EQ(FirstDifference(expected, actual), "");
}

INSTANTIATE_TEST_SUITE_P(Versions, RoundTrip,
                         ::testing::Values(Case{26, true}, Case{26, false}, Case{25, true}, Case{24, false},
                                           Case{23, true}, Case{21, false}, Case{19, true}, Case{16, false},
                                           Case{13, true}, Case{12, false}, Case{10, false}, Case{8, false},
                                           Case{7, false}, Case{4, false}, Case{3, false}, Case{2, false},
                                           Case{1, false}, Case{31, true}),
                         [](const auto& info) {
                           // Test names have to be unique within the suite: {26, true} becomes
                           // v26z and {26, false} becomes v26, so a version may appear once with
                           // each setting.
                           return "v" + std::to_string(info.param.version) + (info.param.compress ? "z" : "");
                         });

TEST(RoundTrip, CurrentVersionKeepsEverything) {
  Json source = SampleProjectJson();
  auto project = ProjectFromJson(source);
  LoadResult loaded = LoadBytes(WriteContainer(*project, {26, true}));
  ASSERT_TRUE(loaded.project);
  Json dump = DumpWithData(*loaded.project);
  const Json& page = dump["page_manager"]["pages"][0];
  EXPECT_EQ(page["name"], "First");
  EXPECT_EQ(page["cursor_number"], 2);
  EXPECT_EQ(page["objects"][0]["text"], "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(page["objects"][0]["font"]["face_name"], "Courier New");
  EXPECT_EQ(page["enter_script"][0]["text"], "If (x=1) Then");
  EXPECT_EQ(page["enter_script"][9]["further_int_2"], 7);
  EXPECT_EQ(dump["settings"]["backdrop_image_width"], 8);  // taken from the JPEG
  // The dump shows one value, 2, where the loaded settings hold two fields of 1 each; both views
  // are checked because an error in one need not show in the other.
  EXPECT_EQ(dump["settings"]["display_mode_switch"], 2);
  EXPECT_EQ(loaded.project->settings.displayModeForced, 1);
  EXPECT_EQ(loaded.project->settings.displayModeSwitch, 1);
  // Compared by address: currentPage must point at the page held by the loaded project itself, not
  // at an equal copy.
  EXPECT_EQ(loaded.project->pageManager.currentPage, loaded.project->pageManager.pages[0].get());
  const auto& button = *loaded.project->pageManager.pages[0]->objects[2];
  EXPECT_EQ(button.image[0].image.width, 8);
  EXPECT_EQ(button.image[0].image.pixels[0], 200);  // decoded JPEG, red
  // Dumping what was read and building it again gives the same bytes.
  auto again = ProjectFromJson(dump);
  // Both sides are written with the same options, so unequal bytes mean that dumping and
  // rebuilding lost or changed something the container stores.
  EXPECT_EQ(WriteContainer(*again, {26, true}), WriteContainer(*loaded.project, {26, true}));
}

TEST(RoundTrip, VersionTwoKeepsDefaultMasterRecords) {
  LoadResult loaded = LoadBytes(ProjectBytes(SampleProjectJson(), 2));
  ASSERT_TRUE(loaded.project);
  EXPECT_EQ(loaded.project->pageManager.masterPage->name, "Master Page 000");
  EXPECT_TRUE(loaded.project->pageManager.masterPage->objects.empty());
  EXPECT_EQ(loaded.project->pageManager.masterLayer->name, "Master Layer 000");
}

// Pictures of noise larger than the reader's buffer, in every encoding that
// stores them whole, on both sides of a page of texts: the records that span
// buffers, the blocks read past the buffer and the packed pictures gathered
// from several buffers read the same from a file as from memory, with and
// without the zlib layer.
TEST(RoundTrip, LargeProjectReadsTheSameFromFile) {
  auto project = ProjectFromJson(SampleProjectJson());
  // The fixed seed repeats the same noise on every run, and noise hardly shrinks under zlib, so
  // the packed pictures stay large too.
  std::mt19937 rng(7);
  auto page = std::make_unique<CPage>("Large");
  // One entry for each of the five pictures, taken by i below; the list and the loop bound must
  // change together.
  const ImageEncoding encodings[] = {ImageEncoding::kRaw, ImageEncoding::kZlib, ImageEncoding::kPlain,
                                     ImageEncoding::kZlibStored, ImageEncoding::kZlib};
  for (int i = 0; i < 5; ++i) {
    for (int t = 0; t < 40; ++t) {
      auto& text = page->objects.emplace_back(std::make_unique<CPageObject>());
      text->kind = kKindText;
      // Lengths run from 100 to 100 + 37 * 39 = 1543 characters, so the records differ in size;
      // the letter starts again at 'a' when t is 26.
      text->text = std::string(size_t(100 + 37 * t), char('a' + t % 26));
    }
    auto& picture = page->objects.emplace_back(std::make_unique<CPageObject>());
    picture->kind = kKindPicture;
    // The first picture is 300 by 200, 180000 bytes at three per pixel; the second is 317 wide, so
    // its rows are 951 bytes, not a multiple of four.
    const int32_t w = 300 + 17 * i, h = 200 + 11 * i;
    CImageBuffer pixels{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
    for (uint8_t& byte : pixels.pixels) byte = uint8_t(rng());
    picture->image[0].image = std::move(pixels);
    picture->image[0].encoding = encodings[i];
  }
  project->pageManager.pages.push_back(std::move(page));
  const std::string path = ::testing::TempDir() + "large-" + std::to_string(::getpid()) + ".vld";
  for (const bool compress : {true, false}) {
    const std::vector<uint8_t> bytes = WriteContainer(*project, {26, compress});
    // Guards the test itself: with a smaller container few records would cross a buffer boundary
    // and the comparison would prove little.
    ASSERT_GT(bytes.size(), 4 * CInputStream::kBufferSize);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    // Buffered bytes may be written out only at fclose, so its result counts as much as that of
    // fwrite.
    ASSERT_EQ(std::fclose(file), 0);
    std::vector<std::string> messages;
    CProjectLoader loader([&](const std::string& m) { messages.push_back(m); });
    auto fromFile = loader.LoadFile(path);
    LoadResult fromMemory = LoadBytes(bytes);
    ASSERT_TRUE(fromFile && fromMemory.project) << compress;
    EXPECT_TRUE(messages.empty() && fromMemory.messages.empty()) << compress;
    // Brings the flag of the source in line with the bytes just written, so that its dump can
    // equal those of the loaded projects.
    project->compressed = compress;
    const Json expected = DumpWithData(*project);
    EXPECT_EQ(FirstDifference(expected, DumpWithData(*fromFile)), "") << compress;
    EXPECT_EQ(FirstDifference(expected, DumpWithData(*fromMemory.project)), "") << compress;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace pictorun::testing
