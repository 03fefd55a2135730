// Plays every enhanced metafile of a folder into an 800 x 600 page, as a
// metafile picture filling the page, and reports per file the CPU time of one
// drawing (median of several), the peak memory of the process that drew it,
// and the records it left out; then the median and worst time over all files.
// Each file is drawn in a child process of its own, so one file's fonts and
// memory do not count for another. A file that does not play as a metafile
// makes the run fail, so an empty or mistaken folder cannot look fast.
//   bench_metafiles DIR [--runs=N] [--png=OUTDIR]
// --png saves each page, to look at.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/cpu_clock.h"
#include "player/imaging/png_io.h"
#include "player/platform/safe_file.h"
#include "player/present/metafile_player.h"

namespace pictorun {
namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

struct Options {
  std::filesystem::path folder, png;
  int runs = 5;
};

struct FileResult {
  std::string name;
  double seconds = 0;
  long peakKb = 0;
  std::string skipped;
};

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

CImageBuffer ImageOf(const CSurface& surface) {
  CImageBuffer image{surface.Width(), surface.Height(),
                     std::vector<uint8_t>(size_t(surface.Width()) * size_t(surface.Height()) * 3)};
  for (int32_t y = 0; y < surface.Height(); ++y)
    for (int32_t x = 0; x < surface.Width(); ++x) {
      const ColorRef c = surface.Colour(x, y);
      uint8_t* p = image.Row(y) + size_t(x) * 3;
      p[0] = uint8_t(c & 0xFF), p[1] = uint8_t((c >> 8) & 0xFF), p[2] = uint8_t((c >> 16) & 0xFF);
    }
  return image;
}

// The child's side: draws the file `runs` times on a white page and writes
// "seconds<TAB>skipped" to the pipe; exit status 1 when it is no metafile.
int DrawChild(const std::filesystem::path& file, const Options& options, int out) {
  const std::optional<std::vector<uint8_t>> bytes = ReadBytes(file);
  if (!bytes) return 1;
  CSurface surface(kWidth, kHeight);
  std::vector<double> samples;
  CMetafileResult result;
  for (int run = 0; run < options.runs; ++run) {
    surface.Fill(Rgb(255, 255, 255));
    CDC dc(surface);
    const double start = CpuSeconds();
    result = PlayEnhMetaFile(dc, *bytes, {0, 0, kWidth, kHeight});
    samples.push_back(CpuSeconds() - start);
    if (!result.played) return 1;
  }
  if (!options.png.empty()) {
    const std::optional<std::vector<uint8_t>> png = EncodePng(ImageOf(surface));
    const std::filesystem::path to = options.png / (file.stem().string() + ".png");
    if (!png || !WriteFileSafely(to, *png)) std::fprintf(stderr, "Cannot write %s\n", to.c_str());
  }
  const std::string line = std::to_string(Median(samples)) + "\t" + (result.skipped.Empty() ? "" : result.skipped.Describe());
  return write(out, line.data(), line.size()) == ssize_t(line.size()) ? 0 : 1;
}

std::optional<FileResult> DrawInChild(const std::filesystem::path& file, const Options& options) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    _exit(DrawChild(file, options, fds[1]));
  }
  close(fds[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  const size_t tab = text.find('\t');
  FileResult result{file.filename().string(), std::atof(text.c_str()), usage.ru_maxrss, ""};
  if (tab != std::string::npos) result.skipped = text.substr(tab + 1);
  return result;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--runs="))
      options.runs = std::max(1, std::atoi(argv[i] + 7));
    else if (argument.starts_with("--png="))
      options.png = argument.substr(6);
    else if (!argument.starts_with("--") && options.folder.empty())
      options.folder = argument;
    else
      return std::nullopt;
  }
  if (options.folder.empty()) return std::nullopt;
  return options;
}

}  // namespace
}  // namespace pictorun

int main(int argc, char** argv) {
  using namespace pictorun;
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: bench_metafiles DIR [--runs=N] [--png=OUTDIR]\n");
    return 2;
  }
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(options->folder, error))
    if (entry.path().extension() == ".emf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "No .emf files in %s\n", options->folder.c_str());
    return 1;
  }
  if (!options->png.empty()) std::filesystem::create_directories(options->png, error);
  int status = 0;
  std::vector<FileResult> results;
  for (const auto& file : files) {
    std::optional<FileResult> result = DrawInChild(file, *options);
    if (!result) {
      std::fprintf(stderr, "%s: did not play as a metafile\n", file.filename().c_str());
      status = 1;
      continue;
    }
    std::printf("%-16s %8.2f ms %7ld KB  %s\n", result->name.c_str(), result->seconds * 1e3, result->peakKb,
                result->skipped.c_str());
    results.push_back(std::move(*result));
  }
  if (results.empty()) return 1;
  std::vector<double> times;
  for (const FileResult& r : results) times.push_back(r.seconds);
  const auto worst = std::max_element(results.begin(), results.end(),
                                      [](const FileResult& a, const FileResult& b) { return a.seconds < b.seconds; });
  const auto biggest = std::max_element(results.begin(), results.end(),
                                        [](const FileResult& a, const FileResult& b) { return a.peakKb < b.peakKb; });
  std::printf("%zu files, CPU time per drawing (median of %d): median %.2f ms, worst %.2f ms (%s)%s\n", results.size(),
              options->runs, Median(times) * 1e3, worst->seconds * 1e3, worst->name.c_str(),
              worst->seconds > 0.050 ? "  over the 50 ms goal" : "");
  std::printf("peak memory of a drawing process: %ld KB (%s)\n", biggest->peakKb, biggest->name.c_str());
  return status;
}
