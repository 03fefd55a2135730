/*
 * Reports processor, memory and platform facts. The readers load a /proc text or ask sysconf, and
 * separate functions pick the value out of the text they are given, so those work on sample text
 * too. A file that cannot be opened reads as empty text and then counts as a missing field.
 */
#include "player/script/builtin_machine_info.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "player/script/evaluator_text.h"

namespace pictorun {

namespace {

constexpr size_t kDescriptionLength = 48;

std::string ReadWholeFile(const char* path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of the first "key : value" line of a /proc text.
std::string_view FieldValue(std::string_view text, std::string_view key) {
  // The key must equal the whole trimmed part before the first colon, so "model" does not match a
  // "model name" line, and later colons stay in the value. The result points into text, which must
  // outlive it.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && TrimBoth(line.substr(0, colon)) == key)
      return TrimBoth(line.substr(colon + 1));
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string ProcessorDescriptionFromCpuinfo(std::string_view cpuinfo) {
  std::string_view name = FieldValue(cpuinfo, "model name");
  return std::string(name.substr(0, kDescriptionLength));
}

// -1 stands for an absent field; "2394.454" gives 2394.
int32_t ProcessorMhzFromCpuinfo(std::string_view cpuinfo) {
  std::string_view mhz = FieldValue(cpuinfo, "cpu MHz");
  if (mhz.empty()) return -1;
  return TruncateToInt32(TextToDouble(mhz));
}

uint64_t AvailableBytesFromMeminfo(std::string_view meminfo) {
  std::string_view value = FieldValue(meminfo, "MemAvailable");
  if (value.empty()) return 0;
  double kilobytes = TextToDouble(value);
  // A value of 2048 gives 2048 * 1024 = 2097152 bytes.
  return kilobytes > 0 ? uint64_t(kilobytes) * 1024 : 0;
}

MemoryStatus ReadMachineMemory() {
  MemoryStatus status;
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) status.totalBytes = uint64_t(pages) * uint64_t(pageSize);
  status.availableBytes = AvailableBytesFromMeminfo(ReadWholeFile("/proc/meminfo"));
  // 0 means that MemAvailable was absent or not positive; the count of available physical pages is
  // then used instead.
  if (status.availableBytes == 0) {
    long available = sysconf(_SC_AVPHYS_PAGES);
    if (available > 0 && pageSize > 0) status.availableBytes = uint64_t(available) * uint64_t(pageSize);
  }
  return status;
}

// The processor is identified once; nothing is measured again later.
std::string ReadProcessorDescription() {
  // The static is filled on the first call and kept, an empty result included.
  static const std::string description = ProcessorDescriptionFromCpuinfo(ReadWholeFile("/proc/cpuinfo"));
  return description;
}

int32_t ReadProcessorMhz() {
  static const int32_t mhz = ProcessorMhzFromCpuinfo(ReadWholeFile("/proc/cpuinfo"));
  return mhz;
}

PlatformVersion ReportedPlatformVersion() { return PlatformVersion{5, 1, 2600, true}; }

}  // namespace pictorun
