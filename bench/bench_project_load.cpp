// Loading a large project against zlib alone inflating the same pictures: the
// reader's own cost is the difference.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>

#include "player/project/project_loader.h"
#include "tools/vldtool/archive_writer.h"
#include "tools/vldtool/container_writer.h"

namespace pictorun {
namespace {

constexpr int kPages = 300;
constexpr int kWidth = 320, kHeight = 240;

struct LargeProject {
  std::vector<uint8_t> container;
  std::vector<std::vector<uint8_t>> packedPictures;
  size_t pictureBytes = 0;
};

// Pictures with gradients and noise compress about as well as photographs stored raw.
CImageBuffer Picture(int seed) {
  std::mt19937 rng(seed);
  CImageBuffer image{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight * 3)};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &image.pixels[(y * kWidth + x) * 3];
      p[0] = uint8_t(x + seed);
      p[1] = uint8_t(y * 2);
      p[2] = uint8_t((x ^ y) + (rng() & 15));
    }
  return image;
}

const LargeProject& Project() {
  static LargeProject large = [] {
    LargeProject out;
    CProject project;
    for (int i = 0; i < kPages; ++i) {
      auto page = std::make_unique<CPage>("Page " + std::to_string(i + 1));
      for (int k = 0; k < 5; ++k) {
        auto object = std::make_unique<CPageObject>();
        object->kind = kKindText;
        object->name = "Text" + std::to_string(k);
        object->text = "Some text on the page";
        object->script[1].Append(CScriptLine{});
        page->objects.push_back(std::move(object));
      }
      auto picture = std::make_unique<CPageObject>();
      picture->kind = kKindPicture;
      picture->image[0].image = Picture(i);
      picture->image[0].encoding = ImageEncoding::kZlib;
      out.packedPictures.push_back(Deflate(picture->image[0].image.pixels));
      out.pictureBytes += out.packedPictures.back().size();
      page->objects.push_back(std::move(picture));
      project.pageManager.pages.push_back(std::move(page));
    }
    out.container = WriteContainer(project, {26, false});
    return out;
  }();
  return large;
}

void BM_LoadProject(benchmark::State& state) {
  const LargeProject& large = Project();
  CProjectLoader loader(nullptr);
  for (auto _ : state) {
    auto project = loader.LoadMemory(large.container, "bench.vld");
    if (!project) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(project);
  }
  state.counters["compressed_MB"] = double(large.pictureBytes) / 1e6;
}

// zlib alone, keeping every inflated picture as a loaded project does.
void BM_ZlibInflateOnly(benchmark::State& state) {
  const LargeProject& large = Project();
  for (auto _ : state) {
    std::vector<std::vector<uint8_t>> pictures;
    for (const auto& packed : large.packedPictures) {
      std::vector<uint8_t> out(kWidth * kHeight * 3);
      uLongf size = out.size();
      uncompress(out.data(), &size, packed.data(), packed.size());
      pictures.push_back(std::move(out));
    }
    benchmark::DoNotOptimize(pictures);
  }
}

BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictorun

BENCHMARK_MAIN();
