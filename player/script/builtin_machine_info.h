#pragma once
// Readings of this machine for the built-in functions that describe it.

#include <cstdint>
#include <string>
#include <string_view>

#include "player/script/evaluator_host.h"

namespace pictorun {

MemoryStatus ReadMachineMemory();

// The processor's name, at most 48 characters, or empty when unknown.
std::string ReadProcessorDescription();
// The processor clock in MHz, or -1 when unknown.
int32_t ReadProcessorMhz();

// Parsers of the /proc texts, apart so that they can be fed fixed texts.
std::string ProcessorDescriptionFromCpuinfo(std::string_view cpuinfo);
int32_t ProcessorMhzFromCpuinfo(std::string_view cpuinfo);
// MemAvailable in bytes, or 0 when the text has none.
uint64_t AvailableBytesFromMeminfo(std::string_view meminfo);

// Scripts of the era test for the NT family and for a major version of at
// least 5; this player answers as the NT release those projects were made on.
PlatformVersion ReportedPlatformVersion();

}  // namespace pictorun
