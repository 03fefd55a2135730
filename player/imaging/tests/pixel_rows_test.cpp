#include "player/imaging/pixel_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pictorun {
namespace {

// Every set of loops this processor has, the plain ones first.
std::vector<PixelLoops> LoopSets() {
  std::vector<PixelLoops> sets{PixelLoops::kPlain};
  for (PixelLoops loops : {PixelLoops::kShuffles, PixelLoops::kWideShuffles, PixelLoops::kWidestShuffles})
    if (loops <= FastestPixelLoops()) sets.push_back(loops);
  return sets;
}

// The blending rule, channel by channel, in doubles as written.
uint32_t BlendRule(uint32_t d, uint32_t s, double a) {
  uint32_t word = 0;
  for (int shift : {0, 8, 16})
    word |= uint32_t(uint8_t(((d >> shift) & 0xFF) * (1 - a) + ((s >> shift) & 0xFF) * a)) << shift;
  return word;
}

// Opacities of whole 256ths, which take the integer loops, and others: those
// authors set, the steps of a fade-out from half and from full opacity, and
// values near the ends.
std::vector<double> Opacities() {
  std::vector<double> opacities{0, 1 / 256.0, 0.5, 200 / 256.0, 255 / 256.0, 1, 0.3, 0.8, 0.7, 0.01, 0.99, 0.123456};
  for (double start : {0.5, 1.0})
    for (double fade = start; fade > 0.1;) opacities.push_back(fade *= 0.7142857142857143);
  return opacities;
}

// Rows of every length up to 40 (the widest loops and their tails), read from
// buffers of exactly 3n bytes so that a read past the row shows under the
// address sanitizer; every result is checked against the per-pixel rule,
// for each set of loops.
class PixelRows : public ::testing::TestWithParam<PixelLoops> {
 protected:
  void SetUp() override { ASSERT_TRUE(UsePixelLoops(GetParam())); }
  void TearDown() override { UsePixelLoops(FastestPixelLoops()); }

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

TEST_P(PixelRows, CopyAndKeyedCopyMatchThePixelRule) {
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

TEST_P(PixelRows, BlendMatchesTheRuleForEveryPairOfBytes) {
  // One row holds every pair of a background and a picture byte in each
  // channel, where rounding in the rule's products and sum decides some.
  constexpr int32_t kPairs = 256 * 256;
  std::vector<uint8_t> rgb(size_t(kPairs) * 3);
  std::vector<uint32_t> before(kPairs);
  for (int32_t i = 0; i < kPairs; ++i) {
    const uint32_t b = uint32_t(i) >> 8, p = uint32_t(i) & 0xFF;
    rgb[3 * size_t(i)] = uint8_t(p), rgb[3 * size_t(i) + 1] = uint8_t(b), rgb[3 * size_t(i) + 2] = uint8_t(b ^ p);
    before[size_t(i)] = 0xFF000000u | (b << 16) | (p << 8) | (255 - p);
  }
  for (double a : Opacities()) {
    std::vector<uint32_t> out = before;
    BlendRgbRow(out.data(), rgb.data(), kPairs, a);
    for (int32_t i = 0; i < kPairs; ++i)
      ASSERT_EQ(out[size_t(i)], BlendRule(before[size_t(i)], PixelOfThree(&rgb[3 * size_t(i)]), a))
          << "a=" << a << " i=" << i;
  }
}

TEST_P(PixelRows, BlendOfEveryRowLengthLeavesTheKeyColour) {
  for (double a : Opacities()) {
    for (int32_t n = 0; n <= 40; ++n) {
      std::vector<uint8_t> rgb = Rgb(n);
      if (n > 9) std::copy_n(rgb.begin() + 6, 3, rgb.begin() + 27);
      const uint32_t key = n > 2 ? PixelOfThree(&rgb[6]) : 0x00ABCDEF;
      const std::vector<uint32_t> before = Words(n);
      std::vector<uint32_t> plain = before, keyed = before;
      BlendRgbRow(plain.data(), rgb.data(), n, a);
      BlendRgbRow(keyed.data(), rgb.data(), n, a, key);
      for (int32_t i = 0; i < n; ++i) {
        const uint32_t pixel = PixelOfThree(&rgb[3 * size_t(i)]);
        ASSERT_EQ(plain[i], BlendRule(before[i], pixel, a)) << "a=" << a << " n=" << n << " i=" << i;
        ASSERT_EQ(keyed[i], pixel == key ? before[i] & 0xFFFFFF : BlendRule(before[i], pixel, a))
            << "a=" << a << " n=" << n << " i=" << i;
      }
    }
  }
}

std::string LoopSetName(const ::testing::TestParamInfo<PixelLoops>& info) {
  const char* const names[] = {"Plain", "Shuffles", "WideShuffles", "WidestShuffles"};
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachLoopSet, PixelRows, ::testing::ValuesIn(LoopSets()), LoopSetName);

}  // namespace
}  // namespace pictorun
