// Composing a busy 800 x 600 page (a hundred objects: pictures blended at the
// opacities shows use, ellipses of many sizes, texts in several fonts,
// buttons) against copying the frame once, all on the process's CPU clock.
// Two compositions are timed: a repaint of the page, drawn before, and the
// first paint after entering it, with nothing cached yet (each sample is a
// fresh child process whose processor caches were flushed, so no font face,
// glyph or row table of the page is at hand). Every composed frame is checked
// against a recorded checksum, so a missing font cannot make the page cheap.
//   bench_compose [--runs=N] [--only=repaint|first|new-fonts] [--png=FILE]
// N samples of each (15 by default), of which the median is printed; --only
// runs one measurement, for profiling it under callgrind; --png saves the
// repainted page to look at.

#include <immintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cpu_clock.h"
#include "player/imaging/png_io.h"
#include "player/platform/safe_file.h"
#include "player/shell/page_frame.h"

namespace pictorun {
namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// The frames this page composes to, with the Liberation and Wine fonts of
// Debian 12 (fonts-liberation, fonts-wine). They differ because a text object
// takes the size of its text when first drawn. A drawing change that alters
// the page on purpose prints the new value to put here.
constexpr uint64_t kRecordedFirstPaint = 0x3100fc0f04362f44ULL;
constexpr uint64_t kRecordedRepaint = 0xd2cfcd86115eb3e9ULL;

// Photograph-like pixels: gradients with noise.
CImageBuffer Picture(int32_t w, int32_t h, int seed) {
  std::mt19937 rng(seed);
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = image.Row(y) + size_t(x) * 3;
      p[0] = uint8_t(x * 2 + seed * 17 + (rng() & 7));
      p[1] = uint8_t(y * 3 + (rng() & 15));
      p[2] = uint8_t((x ^ y) + seed + (rng() & 31));
    }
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

// The opacities alpha pictures are shown at: a few set by authors, and the
// steps of a fade-out from half opacity (5/7 of the last each time).
std::vector<double> Opacities() {
  std::vector<double> opacities{0.3, 0.5, 0.8, 1.0};
  double fade = 0.5;
  for (int step = 0; step < 5; ++step) opacities.push_back(fade *= 5.0 / 7);
  return opacities;
}

struct TextStyle {
  const char* face;
  int32_t height, weight;
  uint8_t italic;
};

// 40 pictures (half blended at the opacities above, a quarter with a key
// colour), 25 shapes (ellipses of ten sizes in the three styles,
// rectangles, lines, polygons), 25 texts in six fonts (some of two lines,
// centred, right-aligned, clipped to their rectangle or smoothed) and 10
// push buttons.
void FillPage(CPage& page) {
  std::mt19937 rng(7);
  auto rect = [&](int32_t w, int32_t h) {
    int32_t x = int32_t(rng() % (kWidth - w)), y = int32_t(rng() % (kHeight - h));
    return CRect{x, y, x + w, y + h};
  };
  const std::vector<double> opacities = Opacities();
  for (int i = 0; i < 40; ++i) {
    CPageObject& o = Add(page, kKindPicture, rect(120, 90));
    o.image[0].image = Picture(120, 90, i);
    o.showScrollBars = false;
    if (i % 2 == 0) {
      o.alphaFlag = 1;
      o.opacity = opacities[size_t(i / 2) % opacities.size()];
    }
    if (i % 4 == 1) {
      o.transparent[0] = 1;
      const uint8_t* p = o.image[0].image.Row(45) + 60 * 3;
      o.colour[0] = Rgb(p[0], p[1], p[2]);
    }
  }
  const CPoint ellipses[] = {{16, 16}, {24, 40}, {40, 24}, {60, 60}, {90, 50},
                            {120, 80}, {150, 150}, {200, 120}, {33, 77}, {240, 180}};
  for (int i = 0; i < 10; ++i) Add(page, kKindEllipse, rect(ellipses[i].x, ellipses[i].y)).styleValue = i % 3;
  for (int i = 0; i < 6; ++i) Add(page, kKindRectangle, rect(100 + 10 * i, 60)).styleValue = i % 3;
  for (int i = 0; i < 5; ++i) Add(page, kKindLine, rect(150, 10 + 20 * i)).optionValue = i % 2;
  for (int i = 0; i < 4; ++i) {
    CPageObject& o = Add(page, kKindPolygon, rect(100, 60));
    o.styleValue = i % 4;
    o.points = {{0, 0}, {100, 10}, {50, 60}, {0, 40}};
  }
  const TextStyle styles[] = {{"Arial", -16, 400, 0},          {"Arial", -24, 700, 0},
                              {"Times New Roman", -20, 400, 1}, {"Courier New", -13, 400, 0},
                              {"MS Sans Serif", 10, 400, 0},    {"Tahoma", -12, 700, 0}};
  for (int i = 0; i < 25; ++i) {
    const TextStyle& style = styles[i % 6];
    CPageObject& o = Add(page, kKindText, rect(220, 60));
    o.text = "Caption number " + std::to_string(i) + (i % 3 == 0 ? "\r\nand its second line" : "");
    o.font.faceName = style.face;
    o.font.height = style.height;
    o.font.weight = style.weight;
    o.font.italic = style.italic;
    o.styleValue = i % 3;
    o.widthMode = i % 4 == 3 ? 1 : 0;
    o.kindValue[0] = i % 8 == 5 ? 1 : 0;
  }
  for (int i = 0; i < 10; ++i) {
    CPageObject& o = Add(page, kKindPushButton, rect(120, 30));
    o.text = "Button " + std::to_string(i);
    o.colour = {Rgb(192, 192, 192), 0, 0};
  }
}

// The show: a first page with one text, a page of contents in the busy
// page's fonts, and the busy page.
struct Show {
  CPageManager pages;
  CPage *welcome, *contents, *busy;
  Show() {
    welcome = AddPage("Welcome");
    Add(*welcome, kKindText, {10, 10, 200, 40}).text = "Welcome";
    contents = AddPage("Contents");
    CPage busyFonts;
    FillPage(busyFonts);
    for (auto& object : busyFonts.objects)
      if (object->kind == kKindText || object->kind == kKindPushButton) {
        object->text = "Contents: captions 0 to 9, buttons and their second lines";
        contents->objects.push_back(std::move(object));
      }
    busy = AddPage("Busy");
    FillPage(*busy);
  }
  CPage* AddPage(const char* name) {
    pages.pages.push_back(std::make_unique<CPage>(name));
    return pages.pages.back().get();
  }
  void Compose(CPage* page, CPageFrame& frame) {
    pages.currentPage = page;
    frame.ComposeBackground(pages);
    frame.ComposeObjects(pages);
  }
};

uint64_t FrameChecksum(const CPageFrame& frame) {
  uint64_t hash = 14695981039346656037ULL;
  for (int32_t y = 0; y < frame.Height(); ++y)
    for (int32_t x = 0; x < frame.Width(); ++x) {
      const ColorRef colour = frame.Colour(x, y);
      for (int shift = 0; shift < 24; shift += 8) hash = (hash ^ ((colour >> shift) & 0xFF)) * 1099511628211ULL;
    }
  return hash;
}

bool FrameAsRecorded(const CPageFrame& frame, uint64_t recorded) {
  const uint64_t checksum = FrameChecksum(frame);
  if (checksum == recorded) return true;
  std::fprintf(stderr,
               "The composed frame has checksum 0x%016llxULL, not the recorded 0x%016llxULL: a font is missing\n"
               "(fonts-liberation, fonts-wine) or drawing changed; if on purpose, record the new value.\n",
               (unsigned long long)checksum, (unsigned long long)recorded);
  return false;
}

// Seconds per copy of one frame's pixels.
std::vector<double> TimeCopies(int runs) {
  constexpr int kCopies = 100;
  std::vector<uint32_t> from(size_t(kWidth) * kHeight, 0x00808080), to(from.size());
  std::vector<double> samples;
  for (int run = 0; run < runs; ++run) {
    const double start = CpuSeconds();
    for (int i = 0; i < kCopies; ++i) {
      from[size_t(i)] = uint32_t(i);
      std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
      asm volatile("" : : "r"(to.data()) : "memory");
    }
    samples.push_back((CpuSeconds() - start) / kCopies);
  }
  return samples;
}

// Seconds per repaint of the busy page, drawn once before.
std::vector<double> TimeRepaints(Show& show, int runs, bool& checked, const std::string& png) {
  constexpr int kRepaints = 10;
  CPageFrame frame;
  frame.Resize(kWidth, kHeight);
  show.Compose(show.busy, frame);
  std::vector<double> samples;
  for (int run = 0; run < runs; ++run) {
    const double start = CpuSeconds();
    for (int i = 0; i < kRepaints; ++i) show.Compose(show.busy, frame);
    samples.push_back((CpuSeconds() - start) / kRepaints);
  }
  checked = FrameAsRecorded(frame, kRecordedRepaint);
  if (!png.empty()) {
    std::optional<std::vector<uint8_t>> bytes = EncodePng(frame.ToImage());
    if (!bytes || !WriteFileSafely(png, *bytes)) std::fprintf(stderr, "Cannot write %s\n", png.c_str());
  }
  return samples;
}

// Takes memory out of the processor's caches, a line at a time.
void Evict(const void* data, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 64) _mm_clflush(static_cast<const uint8_t*>(data) + i);
}

// The child's side of a first paint: the show is built and its pages
// before the busy one shown (only the welcome page for new fonts), then the
// busy page's frame and pictures leave the processor's caches and its first
// paint is timed. Prints the seconds; exit status 1 when the frame is wrong.
int FirstPaintChild(bool newFonts) {
  Show show;
  CPageFrame frame;
  frame.Resize(kWidth, kHeight);
  show.Compose(show.welcome, frame);
  if (!newFonts) show.Compose(show.contents, frame);
  for (const auto& object : show.busy->objects) {
    const CImageBuffer& picture = object->image[0].image;
    Evict(picture.pixels.data(), picture.pixels.size());
  }
  const FrameView view = frame.View();
  Evict(view.top, size_t(view.rowStride) * size_t(view.height));
  const double start = CpuSeconds();
  show.Compose(show.busy, frame);
  const double seconds = CpuSeconds() - start;
  if (!FrameAsRecorded(frame, kRecordedFirstPaint)) return 1;
  std::printf("%.9f\n", seconds);
  return 0;
}

// First paints, each in a fresh process of this program, so that nothing
// of the busy page is cached and no memory is shared with this process.
// Empty when a child failed.
std::vector<double> TimeFirstPaints(bool newFonts, int runs) {
  const std::string self = QuotedSelf();
  if (self.empty()) return {};
  const std::string command = self + " --child=" + (newFonts ? "new-fonts" : "first");
  std::vector<double> samples;
  for (int run = 0; run < runs; ++run) {
    FILE* child = popen(command.c_str(), "r");
    if (!child) return {};
    double seconds = -1;
    const bool read = std::fscanf(child, "%lf", &seconds) == 1;
    if (pclose(child) != 0 || !read) return {};
    samples.push_back(seconds);
  }
  return samples;
}

struct Options {
  int runs = 15;
  std::string only, png, child;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--runs="))
      options.runs = std::max(1, std::atoi(argv[i] + 7));
    else if (argument.starts_with("--only="))
      options.only = argument.substr(7);
    else if (argument.starts_with("--png="))
      options.png = argument.substr(6);
    else if (argument.starts_with("--child="))
      options.child = argument.substr(8);
  }
  return options;
}

void Report(const char* what, double seconds, double copy, double goal) {
  std::printf("%-24s %9.1f us  %6.2f x copy", what, seconds * 1e6, seconds / copy);
  if (goal > 0) std::printf("  (goal <= %.0f)%s", goal, seconds / copy > goal ? "  over" : "");
  std::printf("\n");
}

}  // namespace
}  // namespace pictorun

int main(int argc, char** argv) {
  using namespace pictorun;
  const Options options = ParseOptions(argc, argv);
  if (!options.child.empty()) return FirstPaintChild(options.child == "new-fonts");
  const auto wanted = [&](std::string_view name) { return options.only.empty() || options.only == name; };
  int status = 0;
  std::vector<double> first, newFonts;
  if (wanted("first") && (first = TimeFirstPaints(false, options.runs)).empty()) status = 1;
  if (wanted("new-fonts") && (newFonts = TimeFirstPaints(true, options.runs)).empty()) status = 1;
  const double copy = Median(TimeCopies(options.runs));
  double repaint = 0;
  if (wanted("repaint")) {
    Show show;
    bool checked = false;
    repaint = Median(TimeRepaints(show, options.runs, checked, options.png));
    if (!checked) status = 1;
  }
  std::printf("CPU time per operation, median of %d samples\n", options.runs);
  Report("frame copy", copy, copy, 0);
  if (repaint > 0) Report("repaint", repaint, copy, 8);
  if (!first.empty()) Report("first paint", Median(first), copy, 20);
  if (!newFonts.empty()) Report("first paint, new fonts", Median(newFonts), copy, 0);
  return status;
}
