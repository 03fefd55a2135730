// Composing an 800 x 600 page of a hundred objects of mixed kinds (pictures
// with alpha, key colours, text, shapes, buttons) against copying the frame
// once. The goal is a full compose within ten copies of the frame.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "player/shell/page_frame.h"

namespace pictorun {
namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

CImageBuffer Picture(int32_t w, int32_t h, int seed) {
  std::mt19937 rng(seed);
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (auto& byte : image.pixels) byte = uint8_t(rng());
  return image;
}

CPageObject& Add(CPage& page, int32_t kind, CRect rect) {
  page.objects.push_back(std::make_unique<CPageObject>());
  CPageObject& o = *page.objects.back();
  o.kind = kind;
  o.rect = rect;
  o.name = "Object " + std::to_string(page.objects.size());
  o.colour = {Rgb(200, 30, 30), Rgb(20, 20, 120), Rgb(255, 255, 255)};
  return o;
}

// 40 pictures (half blended with alpha, a quarter with a key colour), 25 texts,
// 25 shapes and 10 push buttons spread over the page.
void FillPage(CPage& page) {
  std::mt19937 rng(7);
  auto rect = [&](int32_t w, int32_t h) {
    int32_t x = int32_t(rng() % (kWidth - w)), y = int32_t(rng() % (kHeight - h));
    return CRect{x, y, x + w, y + h};
  };
  for (int i = 0; i < 40; ++i) {
    CPageObject& o = Add(page, kKindPicture, rect(120, 90));
    o.image[0].image = Picture(120, 90, i);
    o.showScrollBars = false;
    if (i % 2 == 0) o.alphaFlag = 1;
    if (i % 4 == 1) o.transparent[0] = 1;
  }
  const int32_t shapes[] = {kKindRectangle, kKindEllipse, kKindLine, kKindPolygon, kKindRectangle};
  for (int i = 0; i < 25; ++i) {
    CPageObject& o = Add(page, shapes[i % 5], rect(100, 60));
    o.styleValue = i % 3;
    o.points = {{0, 0}, {100, 10}, {50, 60}, {0, 40}};
  }
  for (int i = 0; i < 25; ++i) {
    CPageObject& o = Add(page, kKindText, rect(200, 30));
    o.text = "Caption number " + std::to_string(i);
    o.font.height = -16;
    o.font.faceName = "Arial";
  }
  for (int i = 0; i < 10; ++i) {
    CPageObject& o = Add(page, kKindPushButton, rect(120, 30));
    o.text = "Button";
    o.colour = {Rgb(192, 192, 192), 0, 0};
  }
}

void BM_ComposePage(benchmark::State& state) {
  CPageManager pages;
  pages.pages.push_back(std::make_unique<CPage>("Busy"));
  pages.currentPage = pages.pages.back().get();
  FillPage(*pages.currentPage);
  CPageFrame frame;
  frame.Resize(kWidth, kHeight);
  for (auto _ : state) {
    frame.ComposeBackground(pages);
    frame.ComposeObjects(pages);
    benchmark::DoNotOptimize(frame.Colour(400, 300));
  }
}
BENCHMARK(BM_ComposePage)->Unit(benchmark::kMicrosecond);

// The reference: one copy of a frame of the same size.
void BM_CopyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(kWidth) * kHeight, 0x00808080), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pictorun

BENCHMARK_MAIN();
