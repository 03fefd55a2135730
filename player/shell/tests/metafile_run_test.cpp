// Metafile pictures played headless: the picture is drawn into its object's
// rectangle, and the records it could not draw are reported once per run.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "player/imaging/png_io.h"
#include "player/present/tests/metafile_writer.h"
#include "player/shell/tests/headless_fixture.h"
#include "tools/vldtool/json_values.h"

namespace pictorun {
namespace {

TEST_F(HeadlessRun, MetafilePictureIsDrawnAndItsSkippedRecordsReportedOnce) {
  // A 10 x 10 picture: a blue square over its right half, and two records
  // of a kind no player knows. The square ends at the frame's edge: what lies
  // beyond would show beyond the object.
  const std::vector<uint8_t> emf = CEmfWriter(10, 10)
                                       .Record(0x7777, {1})
                                       .Record(kEmrCreateBrushIndirect, {1, 0, Rgb(0, 0, 255), 0})
                                       .Record(kEmrSelectObject, {1})
                                       .Record(kEmrSelectObject, {kStockObjectFlag | kNullPen})
                                       .Rect(kEmrRectangle, 5, 0, 10, 10)
                                       .Record(0x7778, {})
                                       .Finish();
  const Json metafile{{"data", Base64Encode(emf)}, {"header", Base64Encode(std::vector<uint8_t>(24, 0))}};
  const Json picture{{"kind", 14}, {"name", "Picture"}, {"rect", {20, 30, 120, 130}}, {"metafile_flag", 1},
                     {"metafile", metafile}};
  // Two pages show the picture; the notice comes with the first.
  const Json start = Page("Start", {"PageTimer(\"100\",\"Second\")"}, {picture});
  Build({{"page_manager", {{"pages", {start, Page("Second", {"ExitTimer(\"100\")"}, {picture})}}}},
         {"settings", {{"client_width", 200}, {"client_height", 200}}}},
        "show.vld");
  PlayerRun run = Play("--run-for 1000 --screenshot " + Path("shot.png") + " " + Path("show.vld"));
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string notice = "notice: metafile: 2 records were not drawn: record type 30583 (1), record type 30584 (1)\n";
  const size_t at = run.trace.find(notice);
  EXPECT_NE(at, std::string::npos) << run.trace;
  EXPECT_EQ(run.trace.find(notice, at + 1), std::string::npos) << run.trace;
  const std::optional<CImageBuffer> shot = ReadPng(Path("shot.png"));
  ASSERT_TRUE(shot);
  auto colour = [&](int32_t x, int32_t y) {
    const uint8_t* p = shot->Row(y) + size_t(x) * 3;
    return Rgb(p[0], p[1], p[2]);
  };
  EXPECT_EQ(colour(70, 30), Rgb(0, 0, 255));
  EXPECT_EQ(colour(118, 128), Rgb(0, 0, 255));  // a null pen leaves out the last row and column
  EXPECT_NE(colour(69, 30), Rgb(0, 0, 255));
  EXPECT_NE(colour(120, 30), Rgb(0, 0, 255));
}

}  // namespace
}  // namespace pictorun
