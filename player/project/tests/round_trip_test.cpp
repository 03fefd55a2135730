// Projects written by the tool read back field for field, at every schema
// version, compressed or not.

#include <gtest/gtest.h>

#include "player/project/tests/project_fixtures.h"

namespace pictorun::testing {
namespace {

struct Case {
  int32_t version;
  bool compress;
};

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, ReadsBackWhatTheVersionHolds) {
  const Case c = GetParam();
  auto original = ProjectFromJson(SampleProjectJson());
  auto bytes = WriteContainer(*original, {c.version, c.compress});
  LoadResult loaded = LoadBytes(bytes);
  ASSERT_TRUE(loaded.project) << (loaded.messages.empty() ? "" : loaded.messages.front());
  EXPECT_TRUE(loaded.messages.empty());

  // The original seen through the same version shows exactly the fields stored.
  original->schemaVersion = c.version;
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
  EXPECT_EQ(dump["settings"]["display_mode_switch"], 2);
  EXPECT_EQ(loaded.project->settings.displayModeForced, 1);
  EXPECT_EQ(loaded.project->settings.displayModeSwitch, 1);
  EXPECT_EQ(loaded.project->pageManager.currentPage, loaded.project->pageManager.pages[0].get());
  const auto& button = *loaded.project->pageManager.pages[0]->objects[2];
  EXPECT_EQ(button.image[0].image.width, 8);
  EXPECT_EQ(button.image[0].image.pixels[0], 200);  // decoded JPEG, red
  // Dumping what was read and building it again gives the same bytes.
  auto again = ProjectFromJson(dump);
  EXPECT_EQ(WriteContainer(*again, {26, true}), WriteContainer(*loaded.project, {26, true}));
}

TEST(RoundTrip, VersionTwoKeepsDefaultMasterRecords) {
  LoadResult loaded = LoadBytes(ProjectBytes(SampleProjectJson(), 2));
  ASSERT_TRUE(loaded.project);
  EXPECT_EQ(loaded.project->pageManager.masterPage->name, "Master Page 000");
  EXPECT_TRUE(loaded.project->pageManager.masterPage->objects.empty());
  EXPECT_EQ(loaded.project->pageManager.masterLayer->name, "Master Layer 000");
}

}  // namespace
}  // namespace pictorun::testing
