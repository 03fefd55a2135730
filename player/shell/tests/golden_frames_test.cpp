// Whole composed pages of the bundled examples against reference PNGs kept in
// examples/NAME/golden/PAGE.png. A failing page leaves the actual frame and a
// difference image in the build folder. Set PICTORUN_UPDATE_GOLDEN=1 to write
// the references anew (scripts/update_golden.sh does so on purpose only).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "player/imaging/png_io.h"
#include "player/platform/safe_file.h"
#include "tests/frame_difference.h"
#include "tests/test_dirs.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// The page name is the PNG's file name without its extension, and it is also what the player is
// asked to open, so the two must match exactly.
struct GoldenPage {
  std::string example, page;
  fs::path reference;
};

// The PNGs themselves decide what is tested: a page is covered once a file with its name stands in
// the golden folder. Examples without that folder are skipped.
std::vector<GoldenPage> GoldenPages() {
  std::vector<GoldenPage> pages;
  for (const auto& example : fs::directory_iterator(testing::SourceDir() / "examples")) {
    fs::path golden = example.path() / "golden";
    if (!fs::is_directory(golden)) continue;
    for (const auto& png : fs::directory_iterator(golden))
      if (png.path().extension() == ".png")
        pages.push_back({example.path().filename().string(), png.path().stem().string(), png.path()});
  }
  return pages;
}

TEST(GoldenFrames, ExamplePagesLookAsRecorded) {
  // Being set is enough: an empty value or 0 also turns updating on.
  const bool update = std::getenv("PICTORUN_UPDATE_GOLDEN") != nullptr;
  const fs::path out = testing::BinaryDir() / "golden-frames";
  fs::create_directories(out);
  std::vector<GoldenPage> pages = GoldenPages();
  ASSERT_FALSE(pages.empty()) << "no examples/*/golden/*.png found";
  for (const GoldenPage& golden : pages) {
    SCOPED_TRACE(golden.example + " / " + golden.page);
    fs::path project = testing::BinaryDir() / "examples" / (golden.example + ".vld");
    ASSERT_TRUE(fs::exists(project)) << project << " is built by the examples target";
    fs::path actualPath = out / (golden.example + "-" + golden.page + ".actual.png");
    // A picture left by an earlier run must not pass for the result of this one.
    fs::remove(actualPath);
    // The single quotes keep the shell from treating "$#" as a parameter of its own.
    std::string command = testing::BinaryDir().string() + "/player/pictorun --headless --config-dir '" +
                          (out / "config").string() + "' --screenshot '" + actualPath.string() + "' '" +
                          project.string() + "$#" + golden.page + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::optional<CImageBuffer> actual = ReadPng(actualPath.string());
    ASSERT_TRUE(actual) << "no screenshot: " << command;
    // The old reference is not read in this mode, so even a damaged one can be replaced.
    if (update) {
      fs::copy_file(actualPath, golden.reference, fs::copy_options::overwrite_existing);
      continue;
    }
    std::optional<CImageBuffer> expected = ReadPng(golden.reference.string());
    ASSERT_TRUE(expected) << golden.reference;
    // Differing sizes end the whole test here, before the frames are compared pixel by pixel.
    ASSERT_EQ(actual->width, expected->width);
    ASSERT_EQ(actual->height, expected->height);
    const testing::FrameDifference difference = testing::CompareFrames(*actual, *expected);
    // A difference is recorded without leaving the loop, so one run reports all differing pages it
    // reaches.
    if (difference.differing != 0) {
      fs::path diffPath = out / (golden.example + "-" + golden.page + ".diff.png");
      if (auto png = EncodePng(difference.image)) WriteFileSafely(diffPath, *png);
      ADD_FAILURE() << difference.differing << " pixels differ; actual " << actualPath << ", difference " << diffPath;
    }
  }
}

}  // namespace
}  // namespace pictorun
