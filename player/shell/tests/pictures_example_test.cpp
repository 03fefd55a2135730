// The pictures example and an external picture file, played headless: the
// screenshot shows the pictures blended, keyed, scrolled with their bars, the
// buttons' faces by the mouse, the matrix cells and a picture read from the
// show's Images folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "player/imaging/png_io.h"
#include "tools/vldtool/container_writer.h"
#include "tools/vldtool/json_build_archive.h"
#include "tests/test_dirs.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

class PicturesRun : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_); }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the show until its events are done and returns the last frame.
  std::optional<CImageBuffer> Screenshot(const fs::path& show, const std::string& events = "") {
    const fs::path shot = dir_ / "shot.png", eventsFile = dir_ / "events.txt";
    fs::remove(shot);
    if (!events.empty()) std::ofstream(eventsFile) << events;
    const std::string command = testing::BinaryDir().string() + "/player/pictorun --headless --config-dir '" +
                                (dir_ / "config").string() + "' --screenshot '" + shot.string() + "'" +
                                (events.empty() ? "" : " --events '" + eventsFile.string() + "'") + " '" +
                                show.string() + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadPng(shot.string());
  }

  fs::path dir_ = fs::temp_directory_path() / ("pictorun-pictures-" + std::to_string(::getpid()));
};

ColorRef At(const CImageBuffer& image, int32_t x, int32_t y) {
  const uint8_t* p = image.Row(y) + size_t(x) * 3;
  return Rgb(p[0], p[1], p[2]);
}

const fs::path kExample = testing::BinaryDir() / "examples" / "pictures.vld";
constexpr ColorRef kPage = Rgb(0xE8, 0xE4, 0xD8), kBackdrop = Rgb(0x1E, 0x4E, 0x8C);

TEST_F(PicturesRun, ExamplePageShowsItsPictures) {
  ASSERT_TRUE(fs::exists(kExample)) << kExample << " is built by the examples target";
  const std::optional<CImageBuffer> shot = Screenshot(kExample);
  ASSERT_TRUE(shot);
  // Glass: yellow at opacity 0.5 where the repeating mask's dots are full,
  // the page or backdrop alone between the dots.
  EXPECT_EQ(At(*shot, 60 + 7, 80 + 7), Rgb(142, 135, 70));
  EXPECT_EQ(At(*shot, 60 + 7 + 128, 80 + 7 + 48), Rgb(243, 210, 108));
  EXPECT_EQ(At(*shot, 60, 80), kBackdrop);
  // Sprite: the magenta key shows the backdrop.
  EXPECT_EQ(At(*shot, 151, 61), kBackdrop);
  EXPECT_EQ(At(*shot, 182, 92), Rgb(40, 170, 80));
  // Landscape: scrolled by (-50, -10) and cut to its frame, with both bars
  // and the filled corner between them.
  const std::optional<CImageBuffer> landscape =
      ReadPng((testing::SourceDir() / "examples" / "pictures" / "landscape.png").string());
  ASSERT_TRUE(landscape);
  for (auto [x, y] : {std::pair{250, 50}, {449, 149}, {380, 80}})
    EXPECT_EQ(At(*shot, x, y), At(*landscape, x - 250 + 50, y - 50 + 10)) << x << "," << y;
  EXPECT_EQ(At(*shot, 458, 158), Rgb(0x40, 0x40, 0x40));
  // The horizontal bar: the track's dither from x 266, then the thumb from
  // x 294, half-way along its travel as the offset is half of the 100 pixels.
  EXPECT_EQ(At(*shot, 270, 158), Rgb(255, 255, 255));
  EXPECT_EQ(At(*shot, 271, 158), Rgb(192, 192, 192));
  EXPECT_EQ(At(*shot, 295, 151), Rgb(255, 255, 255));
  EXPECT_EQ(At(*shot, 250, 167), kPage);
  // Shaped button in its normal face; the mask leaves the corners to the page.
  EXPECT_EQ(At(*shot, 80, 220), Rgb(58, 123, 213));
  EXPECT_EQ(At(*shot, 40, 200), kPage);
  // Push-look button: frame of the image's size plus the edges.
  EXPECT_EQ(At(*shot, 140, 200), Rgb(255, 255, 255));
  EXPECT_EQ(At(*shot, 142, 202), Rgb(0xC0, 0x40, 0x40));
  EXPECT_EQ(At(*shot, 183, 223), Rgb(0, 0, 0));
  EXPECT_EQ(At(*shot, 184, 224), kPage);
  // Matrix: cells set by the enter script, the rest grey; value 0 and the
  // discs' white surroundings show the page.
  EXPECT_EQ(At(*shot, 269, 199), Rgb(208, 48, 48));
  EXPECT_EQ(At(*shot, 289, 199), Rgb(150, 150, 150));
  EXPECT_EQ(At(*shot, 309, 219), Rgb(230, 180, 30));
  EXPECT_EQ(At(*shot, 359, 239), kPage);
  EXPECT_EQ(At(*shot, 260, 190), kPage);
}

TEST_F(PicturesRun, ShapedButtonShowsTheFaceOfTheMouse) {
  ASSERT_TRUE(fs::exists(kExample));
  const struct {
    const char* events;
    ColorRef face;
  } cases[] = {{"move 80 220\nwait 10\n", Rgb(90, 155, 245)}, {"move 80 220\ndown 80 220\nwait 10\n", Rgb(42, 91, 165)}};
  for (const auto& c : cases) {
    const std::optional<CImageBuffer> shot = Screenshot(kExample, c.events);
    ASSERT_TRUE(shot) << c.events;
    EXPECT_EQ(At(*shot, 80, 220), c.face) << c.events;
  }
}

TEST_F(PicturesRun, ExternalPictureComesFromTheImagesFolder) {
  // A 3 x 2 BMP of (10, 200, 30), 24 bits, bottom-up.
  std::vector<uint8_t> bmp(54 + 2 * 12, 0);
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = uint8_t(v >> (8 * i));
  };
  bmp[0] = 'B', bmp[1] = 'M';
  put(2, uint32_t(bmp.size()));
  put(10, 54);
  put(14, 40);
  put(18, 3);
  put(22, 2);
  bmp[26] = 1, bmp[28] = 24;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = bmp.data() + 54 + y * 12 + x * 3;
      p[0] = 30, p[1] = 200, p[2] = 10;
    }
  fs::create_directories(dir_ / "Images");
  std::ofstream(dir_ / "Images" / "Photo.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));

  const Json page = {{"name", "One"},
                     {"background_colour", "#FFFFFF"},
                     {"objects",
                      {{{"kind", 3}, {"name", "Photo"}, {"rect", {10, 10, 11, 11}}, {"option_value", 1},
                        {"style_value", 1}, {"text", "photo.BMP"}}}}};
  CProject project;
  BuildProject(Json{{"settings", {{"client_width", 40}, {"client_height", 30}}}, {"page_manager", {{"pages", {page}}}}},
               JsonBuildOptions{}, project);
  const std::vector<uint8_t> bytes = WriteContainer(project, {});
  std::ofstream(dir_ / "show.vld", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  const std::optional<CImageBuffer> shot = Screenshot(dir_ / "show.vld");
  ASSERT_TRUE(shot);
  EXPECT_EQ(At(*shot, 10, 10), Rgb(10, 200, 30));
  EXPECT_EQ(At(*shot, 12, 11), Rgb(10, 200, 30));
  EXPECT_EQ(At(*shot, 13, 10), Rgb(255, 255, 255));
  EXPECT_EQ(At(*shot, 10, 12), Rgb(255, 255, 255));
}

}  // namespace
}  // namespace pictorun
