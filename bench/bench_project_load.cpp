// Loading a realistic project from the compressed container vldtool writes
// by default: hundreds of pages of texts, shapes, buttons with scripts and
// pictures stored raw, zlib-packed and as JPEG files, about 100 MB. Against
// the floor, the work no reader can skip: zlib inflating the same compressed
// bytes (the container's layer and each packed picture) and libjpeg-turbo
// decoding the same JPEG files, into memory. Both are timed on the CPU clock
// twice: in this process from memory, again and again, and in fresh
// processes, the player's load from the project file against the floor on
// its inputs read beforehand. Fresh processes pay for every page of memory
// they touch first, as the player does; they also report wall time and the
// peak memory each added. Every load is checked for its pages, objects,
// pictures and script lines.
//   bench_project_load [--runs=N] [--pages=N]
// N runs of each (3 by default), of which the median is printed; the
// project has 380 pages unless N is given.

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "bench/cpu_clock.h"
#include "player/project/archive_reader.h"
#include "player/project/project_loader.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/script_compiler.h"
#include "tools/vldtool/archive_writer.h"
#include "tools/vldtool/container_writer.h"

namespace pictorun {
namespace {

// Photograph-like pixels: smooth gradients with a little noise.
CImageBuffer Photo(int32_t w, int32_t h, int seed) {
  std::mt19937 rng(seed);
  CImageBuffer image{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = image.Row(y) + size_t(x) * 3;
      p[0] = uint8_t(x / 3 + seed * 11 + (rng() & 3));
      p[1] = uint8_t(y / 2 + (x * y) / 512 + (rng() & 3));
      p[2] = uint8_t(128 + (x - y) / 4 + (rng() & 7));
    }
  return image;
}

std::vector<uint8_t> EncodeJpeg(const CImageBuffer& image) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(image.width);
  cinfo.image_height = JDIMENSION(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.Row(int32_t(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

// What a load must hold: pictures, objects and script lines.
struct Counts {
  size_t pictures = 0, objects = 0, scriptLines = 0;
  bool operator==(const Counts&) const = default;
};

// The project as stored, and what the floor works on: the container's
// compressed layer, each packed picture and each JPEG file.
struct StoredProject {
  std::vector<uint8_t> container;
  std::vector<uint8_t> layer;
  uint32_t layerSize = 0;
  struct Packed {
    std::vector<uint8_t> bytes;
    size_t size;
  };
  std::vector<Packed> packedPictures;
  std::vector<std::vector<uint8_t>> jpegs;
  Counts counts;
  size_t pixelBytes = 0;
};

const char* const kScripts[] = {
    "clicks=clicks+1\r\nIf (clicks>3)\r\nPage(\"Page 1\")\r\nElse\r\nShow(\"Title\")\r\nEnd",
    "name$='Chapter '+char(page)\r\nHide(\"Button 2\")\r\nScriptTimer(\"Title\",\"500\")",
    "For i=1 To 10\r\ntotal=total+i*price\r\nNext i\r\nDisplayValue(\"Total\",\"total\")",
};

CPageObject& Add(CPage& page, int32_t kind, CRect rect) {
  page.objects.push_back(std::make_unique<CPageObject>());
  CPageObject& o = *page.objects.back();
  o.kind = kind;
  o.rect = rect;
  o.name = "Object " + std::to_string(page.objects.size());
  return o;
}

// Each page: 12 texts, 6 shapes, 6 buttons and 2 hot spots with scripts, an
// enter script, and three pictures: one raw (160 x 120), one zlib-packed
// (320 x 240) and one JPEG file (640 x 480).
StoredProject BuildProject(int pages) {
  EvaluatorExpressionChecker checker;
  CScriptCompiler compiler(checker, [](const std::string& m) { std::fprintf(stderr, "compile: %s\n", m.c_str()); });
  StoredProject stored;
  CProject project;
  for (int p = 0; p < pages; ++p) {
    auto page = std::make_unique<CPage>("Page " + std::to_string(p + 1));
    compiler.Compile(page->enterScript, "page=" + std::to_string(p + 1) + "\r\nclicks=0");
    for (int i = 0; i < 12; ++i) {
      CPageObject& o = Add(*page, kKindText, {20, 20 + 40 * i, 400, 50 + 40 * i});
      o.text = "Chapter " + std::to_string(p) + ", paragraph " + std::to_string(i) +
               ": the show's words as its author typed them, a line or two long.";
      o.font.height = -16 - (i % 3) * 4;
    }
    for (int i = 0; i < 6; ++i) Add(*page, i % 2 ? kKindEllipse : kKindRectangle, {500, 20 + 50 * i, 600, 60 + 50 * i});
    for (int i = 0; i < 8; ++i) {
      CPageObject& o = Add(*page, i < 6 ? kKindPushButton : kKindHotSpot, {620, 20 + 40 * i, 760, 50 + 40 * i});
      o.text = "Button " + std::to_string(i);
      compiler.Compile(o.script[1], kScripts[(p + i) % std::size(kScripts)]);
      stored.counts.scriptLines += o.script[1].lines.size();
    }
    const ImageEncoding encodings[] = {ImageEncoding::kRaw, ImageEncoding::kZlib, ImageEncoding::kJpeg};
    const int32_t widths[] = {160, 320, 640};
    for (int i = 0; i < 3; ++i) {
      CPageObject& o = Add(*page, kKindPicture, {0, 0, widths[i], widths[i] * 3 / 4});
      CStoredImage& image = o.image[0];
      image.image = Photo(widths[i], widths[i] * 3 / 4, p * 3 + i);
      image.encoding = encodings[i];
      if (encodings[i] == ImageEncoding::kZlib)
        stored.packedPictures.push_back({Deflate(image.image.pixels), image.image.pixels.size()});
      if (encodings[i] == ImageEncoding::kJpeg) stored.jpegs.push_back(image.jpeg = EncodeJpeg(image.image));
      ++stored.counts.pictures;
      stored.pixelBytes += image.image.pixels.size();
    }
    stored.counts.objects += page->objects.size();
    project.pageManager.pages.push_back(std::move(page));
  }
  stored.container = WriteContainer(project, ContainerOptions{});
  // The layer as the container holds it: magic, flag, sizes, bytes.
  CInputStream in(stored.container);
  CArchiveReader reader(in, kCurrentSchemaVersion, nullptr, CLogFont{});
  reader.ReadString();
  reader.ReadInt32();
  stored.layerSize = reader.ReadUInt32();
  stored.layer = reader.ReadBytes(reader.ReadUInt32());
  return stored;
}

// Bytes a library writes into, not cleared first.
using Buffer = std::unique_ptr<uint8_t[]>;

bool Inflate(const std::vector<uint8_t>& packed, size_t size, Buffer& out) {
  out.reset(new uint8_t[size]);
  uLongf produced = uLongf(size);
  return uncompress(out.get(), &produced, packed.data(), uLong(packed.size())) == Z_OK && produced == size;
}

bool DecodeJpeg(const std::vector<uint8_t>& file, Buffer& out) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t stride = size_t(cinfo.output_width) * 3;
  out.reset(new uint8_t[stride * cinfo.output_height]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.get() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The floor once; false when a library failed.
bool RunFloor(const StoredProject& stored) {
  std::vector<Buffer> kept;
  Buffer layer;
  if (!Inflate(stored.layer, stored.layerSize, layer)) return false;
  for (const auto& packed : stored.packedPictures)
    if (!Inflate(packed.bytes, packed.size, kept.emplace_back())) return false;
  for (const auto& jpeg : stored.jpegs)
    if (!DecodeJpeg(jpeg, kept.emplace_back())) return false;
  return true;
}

Counts CountsOf(const CProject& project) {
  Counts counts;
  for (const auto& page : project.pageManager.pages)
    for (const auto& object : page->objects) {
      ++counts.objects;
      counts.scriptLines += object->script[1].lines.size();
      if (object->image[0].image.Valid()) ++counts.pictures;
    }
  return counts;
}

CProjectLoader Loader() {
  return CProjectLoader([](const std::string& m) { std::fprintf(stderr, "load: %s\n", m.c_str()); });
}

// The load once; false when the project is not the one stored.
bool RunLoad(const StoredProject& stored) {
  const std::unique_ptr<CProject> project = Loader().LoadMemory(stored.container, "bench.vld");
  return project && CountsOf(*project) == stored.counts;
}

template <typename Run>
std::vector<double> Time(int runs, Run run, bool& ok) {
  std::vector<double> samples;
  for (int i = 0; i < runs && ok; ++i) {
    const double start = CpuSeconds();
    ok = run();
    samples.push_back(CpuSeconds() - start);
  }
  return samples;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The floor's inputs as a file: the layer, the packed pictures, the JPEGs.
void Put(FILE* file, uint64_t value) { std::fwrite(&value, sizeof value, 1, file); }
void Put(FILE* file, const std::vector<uint8_t>& bytes) {
  Put(file, bytes.size());
  std::fwrite(bytes.data(), 1, bytes.size(), file);
}
uint64_t Get(FILE* file) {
  uint64_t value = 0;
  return std::fread(&value, sizeof value, 1, file) == 1 ? value : 0;
}
void Get(FILE* file, std::vector<uint8_t>& bytes) {
  bytes.resize(Get(file));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
}

bool WriteFloorInputs(const StoredProject& stored, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  Put(file, stored.layerSize);
  Put(file, stored.layer);
  Put(file, stored.packedPictures.size());
  for (const auto& packed : stored.packedPictures) {
    Put(file, packed.size);
    Put(file, packed.bytes);
  }
  Put(file, stored.jpegs.size());
  for (const auto& jpeg : stored.jpegs) Put(file, jpeg);
  return std::fclose(file) == 0;
}

StoredProject ReadFloorInputs(const std::string& path) {
  StoredProject stored;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return stored;
  stored.layerSize = uint32_t(Get(file));
  Get(file, stored.layer);
  stored.packedPictures.resize(Get(file));
  for (auto& packed : stored.packedPictures) {
    packed.size = Get(file);
    Get(file, packed.bytes);
  }
  stored.jpegs.resize(Get(file));
  for (auto& jpeg : stored.jpegs) Get(file, jpeg);
  std::fclose(file);
  return stored;
}

// A child's side: the player's load of the project file (which must hold
// the counts expected), or the floor on its inputs (read first, not timed),
// in a process that holds nothing else.
// Prints CPU seconds, wall seconds and the peak memory added, in kilobytes.
int Child(const std::string& what, const std::string& path, const Counts& expected) {
  const StoredProject floorInputs = what == "floor" ? ReadFloorInputs(path) : StoredProject{};
  const long before = PeakKilobytes();
  const double cpu = CpuSeconds();
  const auto wall = std::chrono::steady_clock::now();
  bool ok = false;
  if (what == "floor") {
    ok = RunFloor(floorInputs);
  } else {
    const std::unique_ptr<CProject> project = Loader().LoadFile(path);
    ok = project && CountsOf(*project) == expected;
  }
  const double cpuSeconds = CpuSeconds() - cpu;
  const std::chrono::duration<double> wallSeconds = std::chrono::steady_clock::now() - wall;
  if (!ok) return 1;
  std::printf("%.6f %.6f %ld\n", cpuSeconds, wallSeconds.count(), PeakKilobytes() - before);
  return 0;
}

struct Options {
  int runs = 3, pages = 380;
  std::string child, path;
  Counts expected;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--runs="))
      options.runs = std::max(1, std::atoi(argv[i] + 7));
    else if (argument.starts_with("--pages="))
      options.pages = std::max(1, std::atoi(argv[i] + 8));
    else if (argument.starts_with("--child=") && i + 4 < argc) {
      options.child = argument.substr(8), options.path = argv[++i];
      options.expected.pictures = std::strtoull(argv[++i], nullptr, 10);
      options.expected.objects = std::strtoull(argv[++i], nullptr, 10);
      options.expected.scriptLines = std::strtoull(argv[++i], nullptr, 10);
    }
  }
  return options;
}

struct ChildRuns {
  double cpu = 0, wall = 0, peakMegabytes = 0;
};

// Medians of fresh processes doing `what` on `path`.
std::optional<ChildRuns> RunChildren(const std::string& what, const std::string& path, const Counts& expected,
                                     int runs) {
  const std::string self = QuotedSelf();
  if (self.empty()) return std::nullopt;
  std::vector<double> cpu, wall, peak;
  for (int run = 0; run < runs; ++run) {
    const std::string command = self + " --child=" + what + " " + path + " " +
                                std::to_string(expected.pictures) + " " + std::to_string(expected.objects) + " " +
                                std::to_string(expected.scriptLines);
    FILE* child = popen(command.c_str(), "r");
    double c = 0, w = 0, k = 0;
    const bool read = child && std::fscanf(child, "%lf %lf %lf", &c, &w, &k) == 3;
    if (!child || pclose(child) != 0 || !read) return std::nullopt;
    cpu.push_back(c), wall.push_back(w), peak.push_back(k / 1e3);
  }
  return ChildRuns{Median(cpu), Median(wall), Median(peak)};
}

bool WriteFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

void Report(const char* what, double load, double floor) {
  std::printf("%-38s %8.0f ms %8.0f ms %6.2f  (goal <= 1.3)%s\n", what, load * 1e3, floor * 1e3, load / floor,
              load / floor > 1.3 ? "  over" : "");
}

}  // namespace
}  // namespace pictorun

int main(int argc, char** argv) {
  using namespace pictorun;
  const Options options = ParseOptions(argc, argv);
  if (!options.child.empty()) return Child(options.child, options.path, options.expected);
  const StoredProject stored = BuildProject(options.pages);
  bool ok = true;
  const double load = Median(Time(options.runs, [&] { return RunLoad(stored); }, ok));
  const double floor = Median(Time(options.runs, [&] { return RunFloor(stored); }, ok));
  const std::string project = "/tmp/pictorun_bench_load_" + std::to_string(getpid()) + ".vld";
  const std::string inputs = project + ".floor";
  std::optional<ChildRuns> freshLoad, freshFloor;
  if (ok && WriteFile(stored.container, project) && WriteFloorInputs(stored, inputs)) {
    freshLoad = RunChildren("load", project, stored.counts, options.runs);
    freshFloor = RunChildren("floor", inputs, stored.counts, options.runs);
  }
  std::remove(project.c_str());
  std::remove(inputs.c_str());
  if (!ok || !freshLoad || !freshFloor) {
    std::fprintf(stderr, "The project did not load as stored.\n");
    return 1;
  }
  const double megabytes = double(stored.container.size()) / 1e6;
  std::printf("%d pages, %zu objects, %zu pictures (%.0f MB of pixels), %zu script lines; %.1f MB container\n",
              options.pages, stored.counts.objects, stored.counts.pictures, double(stored.pixelBytes) / 1e6,
              stored.counts.scriptLines, megabytes);
  std::printf("CPU time, median of %d runs %19s %11s %6s\n", options.runs, "load", "floor", "ratio");
  Report("in one process, from memory", load, floor);
  Report("fresh processes, the load from a file", freshLoad->cpu, freshFloor->cpu);
  std::printf("fresh processes: wall time %.0f ms (floor %.0f ms); peak memory +%.0f MB (floor +%.0f MB)\n",
              freshLoad->wall * 1e3, freshFloor->wall * 1e3, freshLoad->peakMegabytes, freshFloor->peakMegabytes);
  return 0;
}
