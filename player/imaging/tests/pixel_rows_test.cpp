#include "player/imaging/pixel_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "player/imaging/image_blend.h"

namespace pictorun {
namespace {

// Rows of every length up to 40 (the wide loops and their tails), read from
// buffers of exactly 3n bytes so that a read past the row shows under the
// address sanitizer; every result is checked against the per-pixel rule.
class PixelRows : public ::testing::Test {
 protected:
  std::mt19937 rng{11};
  std::vector<uint8_t> Rgb(int32_t n) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * 3);
    for (auto& b : bytes) b = uint8_t(rng());
    return bytes;
  }
  // Destination words with bits above the colour set, as a surface may hold.
  std::vector<uint32_t> Words(int32_t n) {
    std::vector<uint32_t> words(static_cast<size_t>(n));
    for (auto& w : words) w = uint32_t(rng());
    return words;
  }
};

TEST_F(PixelRows, CopyAndKeyedCopyMatchThePixelRule) {
  for (int32_t n = 0; n <= 40; ++n) {
    std::vector<uint8_t> rgb = Rgb(n);
    // Pixels 1 and 6 share the key colour, so that both loops meet it.
    if (n > 6) std::copy_n(rgb.begin() + 3, 3, rgb.begin() + 18);
    const uint32_t key = n > 1 ? PixelOfThree(&rgb[3]) : 0x123456;
    const std::vector<uint32_t> before = Words(n);
    std::vector<uint32_t> copied = before, keyed = before;
    CopyRgbRow(copied.data(), rgb.data(), n);
    CopyRgbRowKeyed(keyed.data(), rgb.data(), n, key);
    for (int32_t i = 0; i < n; ++i) {
      const uint32_t pixel = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
      ASSERT_EQ(copied[i], pixel) << "n=" << n << " i=" << i;
      ASSERT_EQ(keyed[i], pixel == key ? before[i] : pixel) << "n=" << n << " i=" << i;
    }
  }
}

TEST_F(PixelRows, BlendMatchesMixPixelsAtEveryOpacityKind) {
  for (uint32_t k : {0u, 1u, 128u, 200u, 255u, 256u}) {
    for (int32_t n = 0; n <= 40; ++n) {
      std::vector<uint8_t> rgb = Rgb(n);
      const uint32_t key = n > 2 ? PixelOfThree(&rgb[6]) : 0x00ABCDEF;
      const std::vector<uint32_t> before = Words(n);
      std::vector<uint32_t> plain = before, keyed = before;
      BlendRgbRow256(plain.data(), rgb.data(), n, k);
      BlendRgbRow256(keyed.data(), rgb.data(), n, k, key);
      for (int32_t i = 0; i < n; ++i) {
        const uint32_t pixel = PixelOfThree(&rgb[3 * size_t(i)]);
        ASSERT_EQ(plain[i], MixPixels256(before[i], pixel, k)) << "k=" << k << " n=" << n << " i=" << i;
        ASSERT_EQ(keyed[i], pixel == key ? before[i] & 0xFFFFFF : MixPixels256(before[i], pixel, k))
            << "k=" << k << " n=" << n << " i=" << i;
      }
    }
  }
}

}  // namespace
}  // namespace pictorun
