// Objects from older files are converted to the current meaning of their fields.

#include <gtest/gtest.h>

#include "player/project/archive_reader.h"
#include "player/project/tests/project_fixtures.h"

namespace pictorun::testing {
namespace {

// The version passed in is that of the file, and it decides which steps apply. Version 24 gets
// both: 10 + 4 = 14 and 20 + 4 = 24 at the left and top, 30 - 4 + 1 = 27 and 40 - 4 + 1 = 37 at
// the right and bottom. Version 25 gets only the growth by 1, and version 26 none.
TEST(Conversions, LineRectangles) {
  struct Row {
    int32_t version;
    CRect expected;
  } rows[] = {
      {26, {10, 20, 30, 40}},
      {25, {10, 20, 31, 41}},
      {24, {14, 24, 27, 37}},  // shrunk by 4, then grown by 1 at the right and bottom
  };
  for (const auto& row : rows) {
    CPageObject line;
    line.kind = kKindLine;
    line.rect = {10, 20, 30, 40};
    ConvertOlderObject(line, row.version);
    EXPECT_EQ(line.rect, row.expected) << row.version;
  }
}

TEST(Conversions, VideoFromVersion20) {
  CPageObject video;
  video.kind = kKindVideo;
  video.widthMode = 1500;
  video.optionValue = 1;
  video.styleValue = 1;
  video.alphaFlag = 1;
  video.opacity = 0.5;
  video.image[2].image = {2, 1, {1, 2, 3, 4, 5, 6}};
  video.script[1].Append(CScriptLine{});
  ConvertOlderObject(video, 20);
  EXPECT_EQ(video.kindValue[5], 1500);  // rate
  EXPECT_EQ(video.kindValue[4], 1);     // loop
  EXPECT_EQ(video.kindValue[3], 1);     // sound
  EXPECT_EQ(video.kindValue[1], 1);     // full screen
  EXPECT_EQ(video.alphaFlag, 1);        // image 3 exists
  EXPECT_EQ(video.opacity, 1.0);
  EXPECT_EQ(video.styleValue, 0);
  // The line moves from script slot 1 to slot 3 and does not stay behind, otherwise it would be
  // bound to two events.
  EXPECT_EQ(video.script[3].lines.size(), 1u);
  EXPECT_TRUE(video.script[1].Empty());
  EXPECT_EQ(video.image[3].image, video.image[2].image);  // image 4 not yet stored
}

// The list box pair pins the boundary: version 24 sets kindValue[5] to 1, while version 25 leaves
// the default 0 alone.
TEST(Conversions, PushButtonsAndListBoxes) {
  CPageObject button;
  button.kind = kKindPushButton;
  ConvertOlderObject(button, 23);
  EXPECT_EQ(button.colour[2], Rgb(0, 0, 128));
  EXPECT_EQ(button.hoverTextColour, Rgb(255, 255, 255));
  CPageObject list;
  list.kind = kKindListBox;
  ConvertOlderObject(list, 24);
  EXPECT_EQ(list.kindValue[5], 1);
  CPageObject current;
  current.kind = kKindListBox;
  ConvertOlderObject(current, 25);
  EXPECT_EQ(current.kindValue[5], 0);
}

// The writer has to undo what the reader will convert. For version 24 the line must be stored as
// {6, 16, 33, 43}, because 6 + 4 = 10 and 33 - 4 + 1 = 30 give the original edges back. JSON keys
// count from 1 and the arrays from 0, so kind_value_6 is read back as kindValue[5] and script_4 as
// script[3].
TEST(Conversions, WriterStoresWhatOlderReadersConvertBack) {
  Json json = {{"page_manager",
                {{"pages",
                  {Json{{"name", "P"},
                        {"objects",
                         {Json{{"kind", 6}, {"name", "L"}, {"rect", {10, 20, 30, 40}}},
                          Json{{"kind", 12},
                               {"name", "V"},
                               {"kind_value_6", 1000},
                               {"kind_value_5", 1},
                               {"opacity", 1.0},
                               {"script_4", {"Exit()"}}}}}}}}}}};
  for (int32_t version : {26, 24, 21, 16}) {
    LoadResult r = LoadBytes(ProjectBytes(json, version));
    ASSERT_TRUE(r.project);
    const auto& objects = r.project->pageManager.pages[0]->objects;
    EXPECT_EQ(objects[0]->rect, (CRect{10, 20, 30, 40})) << version;
    EXPECT_EQ(objects[1]->kindValue[5], 1000) << version;
    EXPECT_EQ(objects[1]->kindValue[4], 1) << version;
    EXPECT_EQ(objects[1]->script[3].lines.size(), 1u) << version;
  }
}

}  // namespace
}  // namespace pictorun::testing
