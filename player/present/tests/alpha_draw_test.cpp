// A picture blended straight into the surface gives, pixel for pixel, what
// reading the area back, blending it and drawing it gives.

#include "player/present/alpha_draw.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "player/imaging/image_blend.h"
#include "player/present/image_buffer_draw.h"

namespace pictorun {
namespace {

// The same three values that Noise plants in red, green, blue order, so the keyed cases are sure
// to meet key pixels.
constexpr ColorRef kKey = Rgb(10, 20, 30);

// A fixed seed gives the same bytes in each run, so a failure can be repeated.
CImageBuffer Noise(int32_t w, int32_t h, unsigned seed) {
  std::mt19937 rng(seed);
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (auto& byte : image.pixels) byte = uint8_t(rng());
  // Every fifth pixel is the key colour.
  for (size_t i = 0; i < image.pixels.size(); i += 15) {
    // Fifteen bytes are five pixels. The 17 x 13 picture has 663 bytes, so the last key pixel
    // starts at 660 and just fits.
    image.pixels[i] = 10;
    image.pixels[i + 1] = 20;
    image.pixels[i + 2] = 30;
  }
  return image;
}

// Leaves the top byte clear, as the final comparison is of whole 32-bit words.
void FillNoise(CSurface& surface, unsigned seed) {
  std::mt19937 rng(seed);
  for (int32_t y = 0; y < surface.Height(); ++y)
    for (int32_t x = 0; x < surface.Width(); ++x) surface.Row(y)[x] = rng() & 0xFFFFFF;
}

// Two rectangles joined: a clip of several spans on some rows.
CRegion Notched() { return CRegion(CRect{-4, 2, 9, 8}).Union(CRegion(CRect{12, 5, 30, 20})); }

struct Case {
  double opacity;
  bool key;
  bool clip;
  CPoint at;
};

TEST(AlphaDraw, MatchesCaptureBlendAndDraw) {
  const CImageBuffer picture = Noise(17, 13, 3);
  // Besides middling opacities these take in the ends 0 and 1, a NaN, and places that overhang the
  // surface. With the origin below, (15, 12) lands at (18, 10) and runs off the right and bottom,
  // while (-20, -20) ends at column 0 and misses the surface altogether.
  const Case cases[] = {
      {0.5, false, false, {2, 3}},  {0.5, true, false, {2, 3}},  {0.3, false, true, {-6, 1}},
      {0.3, true, true, {5, -4}},   {1.0, false, true, {8, 4}},  {1.0, true, false, {15, 12}},
      {0.0, true, true, {0, 0}},    {NAN, false, true, {3, 3}},  {0.77, true, true, {-20, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " key " << c.key << " clip " << c.clip);
    CSurface drawn(24, 18), expected(24, 18);
    // Equal seeds give both surfaces the same starting background.
    FillNoise(drawn, 9);
    FillNoise(expected, 9);
    CDC dc(drawn), reference(expected);
    for (CDC* d : {&dc, &reference}) {
      // An origin other than zero exposes any mix-up of logical and device coordinates.
      d->SetViewportOrg({3, -2});
      if (c.clip) d->IntersectClipRgn(Notched());
    }
    const std::optional<ColorRef> key = c.key ? std::optional<ColorRef>(kKey) : std::nullopt;
    ASSERT_TRUE(DrawImageWithAlpha(dc, picture, c.at, {c.opacity, nullptr, key}));

    const CRect area{c.at.x, c.at.y, c.at.x + picture.width, c.at.y + picture.height};
    // The background must be read before anything is drawn on the reference surface.
    std::optional<CImageBuffer> background = CaptureImageBuffer(reference, area);
    ASSERT_TRUE(background);
    if (key)
      BlendImageWithKey(*background, picture, 0, 0, c.opacity, *key);
    else
      BlendImage(*background, picture, 0, 0, c.opacity);
    // Goes through the same clip as the direct drawing, so pixels outside it keep their noise on
    // both sides.
    DrawImageBuffer(reference, *background, {area.left, area.top});

    // Compares the whole surface, so a stray write outside the picture or the clip fails too.
    for (int32_t y = 0; y < drawn.Height(); ++y)
      for (int32_t x = 0; x < drawn.Width(); ++x) ASSERT_EQ(drawn.Row(y)[x], expected.Row(y)[x]) << x << "," << y;
  }
}

}  // namespace
}  // namespace pictorun
