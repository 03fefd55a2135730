// Picture objects that read their image from a file beside the show.

#include "player/present/external_picture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "player/kinds/page_kinds.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// A 24-bit bottom-up BMP of w x h pixels of one colour (r, g, b).
std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  // BMP rows are padded to a multiple of four bytes. For 3 x 2 pixels a row is 9 bytes, padded to
  // 12, and the file is 54 + 24 = 78 bytes.
  const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u, size = 54 + stride * uint32_t(h);
  std::vector<uint8_t> out(size, 0);
  // Writes the low bytes of v least significant first, as the BMP headers want them.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = uint8_t(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, size, 4);
  // The pixels start after the 14-byte file header and the 40-byte info header.
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(w), 4);
  put(22, uint32_t(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // The file stores rows from the bottom up, but with one colour throughout the row order
      // makes no difference here.
      uint8_t* p = out.data() + 54 + y * stride + x * 3;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  return out;
}

class ExternalPicture : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "Images"); }
  // Removes the whole folder after each test, so a file written by one test can't satisfy a load
  // in the next.
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / "Images" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // The show's folder is "D:\show"; its files live in dir_.
  std::string HostPath(std::string_view projectPath) {
    // Noted before the prefix check, so a test can see which path was asked for, or, after
    // clearing it, that none was.
    asked_ = std::string(projectPath);
    const std::string_view prefix = "D:\\show\\";
    // A path outside the show's folder has no host file; the empty result says so.
    if (projectPath.substr(0, prefix.size()) != prefix) return {};
    // "D:\show\Images\a.bmp" becomes "Images/a.bmp" below dir_.
    std::string rest(projectPath.substr(prefix.size()));
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return (dir_ / rest).string();
  }

  // Runs the real loader with the test's path mapping, so the project path it builds passes
  // through HostPath and ends up in asked_.
  ExternalPictureLoad Load(CPageObject& picture) {
    return LoadExternalPicture(picture, "D:\\show", kDefaultImageFolder,
                               [this](std::string_view p) { return HostPath(p); });
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir_ = fs::temp_directory_path() / ("pictorun-external-" + std::to_string(::getpid()));
  std::string asked_;
};

// A picture whose optionValue 1 says that its image lies in a file. The rectangle is far larger
// than the test images and styleValue is 1, so the changes a successful load makes to both can be
// seen.
CPageObject ExternalObject(const std::string& file) {
  CPageObject picture;
  picture.kind = kKindPicture;
  picture.optionValue = 1;
  picture.styleValue = 1;
  picture.rect = {10, 20, 500, 500};
  picture.text = file;
  return picture;
}

TEST_F(ExternalPicture, LoadsTheBmpSizesTheRectangleAndFreesAtExit) {
  // The extension is in capitals: the choice of the BMP reader must not depend on case.
  Write("Photo.BMP", Bmp(3, 2, 10, 20, 30));
  CPageObject picture = ExternalObject("Photo.BMP");
  EXPECT_EQ(Load(picture), ExternalPictureLoad::kLoaded);
  EXPECT_EQ(asked_, "D:\\show\\Images\\Photo.BMP");
  ASSERT_EQ(picture.image[0].image.width, 3);
  EXPECT_EQ(picture.image[0].image.height, 2);
  // Red comes first in the buffer although the file stores blue first, so this also checks that
  // the loader swaps them.
  EXPECT_EQ(picture.image[0].image.pixels[0], 10);
  EXPECT_EQ(picture.image[0].image.pixels[2], 30);
  // The upper-left corner stays and the size becomes the image's: 10 + 3 = 13 and 20 + 2 = 22.
  EXPECT_EQ(picture.rect, (CRect{10, 20, 13, 22}));
  EXPECT_EQ(picture.styleValue, 0);
  // Entered again with its image still there, nothing is read.
  asked_.clear();
  EXPECT_EQ(Load(picture), ExternalPictureLoad::kNotNeeded);
  EXPECT_TRUE(asked_.empty());
  FreeExternalPicture(picture);
  EXPECT_FALSE(picture.image[0].Present());
}

TEST_F(ExternalPicture, OtherNamesAreReadAsJpegAndAFailureLeavesNoImage) {
  // A BMP under another name goes to the JPEG decoder, which refuses it.
  Write("photo.jpg", Bmp(3, 2, 10, 20, 30));
  // The first file exists with the wrong content, while the other two are not on disk. All must
  // end alike: no image, and the rectangle as it was.
  const char* files[] = {"photo.jpg", "missing.bmp", "bmp"};
  for (const char* file : files) {
    CPageObject picture = ExternalObject(file);
    EXPECT_EQ(Load(picture), ExternalPictureLoad::kUnreadable) << file;
    EXPECT_FALSE(picture.image[0].Present()) << file;
    EXPECT_EQ(picture.rect, (CRect{10, 20, 500, 500})) << file;
  }
}

// Entering the page, as the window does it: each object's kind decides.
struct PageEntryHost : IKindHost {
  explicit PageEntryHost(std::function<std::string(std::string_view)> hostPath) : hostPath(std::move(hostPath)) {}
  // Only the path, folder and message calls matter for entering a page here, so the others do
  // nothing.
  void Invalidate(const CRect&) override {}
  void StartTimer(int32_t, uint32_t) override {}
  void StopTimer(int32_t) override {}
  void SetNumber(const std::string&, double) override {}
  std::string LocalFilePath(std::string_view path) override { return hostPath(path); }
  std::string ShowFolder() override { return "D:\\show"; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::function<std::string(std::string_view)> hostPath;
  std::vector<std::string> messages;
};

TEST_F(ExternalPicture, OnlyPicturesWithTheFileFlagTakePart) {
  Write("a.bmp", Bmp(1, 1, 1, 2, 3));
  PageEntryHost host([this](std::string_view p) { return HostPath(p); });
  CPage page;
  // The four objects carry the same flag and the same existing file and differ in kind alone, so
  // whatever is loaded depends on the kind.
  for (int32_t kind : {kKindPicture, kKindBitmapButton, kKindVideo, kKindHotSpot}) {
    page.objects.push_back(std::make_unique<CPageObject>(ExternalObject("a.bmp")));
    page.objects.back()->kind = kind;
  }
  EnterPageObjects(host, page);
  EXPECT_TRUE(page.objects[0]->image[0].Present());
  for (size_t i = 1; i < page.objects.size(); ++i) EXPECT_FALSE(page.objects[i]->image[0].Present()) << i;
  LeavePageObjects(host, page);
  EXPECT_FALSE(page.objects[0]->image[0].Present());
  // A message would mean that some object's load failed on the way.
  EXPECT_TRUE(host.messages.empty());
  CPageObject stored = ExternalObject("a.bmp");
  // Without the file flag the image belongs to the object itself. Loading must not replace it, and
  // freeing must not drop it, since there is no file to read it from again.
  stored.optionValue = 0;
  stored.image[0].image = CImageBuffer{1, 1, {9, 9, 9}};
  EXPECT_EQ(Load(stored), ExternalPictureLoad::kNotNeeded);
  FreeExternalPicture(stored);
  EXPECT_TRUE(stored.image[0].Present());
}

TEST(ExternalPicturePath, JoinsFolderImageFolderAndName) {
  CPageObject picture;
  picture.text = "sub\\x.jpg";
  // A folder that already ends in a backslash doesn't get a second one, and a subfolder inside the
  // object's text is kept.
  EXPECT_EQ(ExternalPicturePath("D:\\show\\", "Images", picture), "D:\\show\\Images\\sub\\x.jpg");
  EXPECT_EQ(ExternalPicturePath("D:\\show", "Pics", picture), "D:\\show\\Pics\\sub\\x.jpg");
}

}  // namespace
}  // namespace pictorun
