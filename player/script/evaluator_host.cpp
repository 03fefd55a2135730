/*
 * Default host readings of memory, processor and platform version, forwarded to the machine info
 * functions for hosts that do not override them.
 */
#include "player/script/evaluator_host.h"

#include "player/script/builtin_machine_info.h"

namespace pictorun {

MemoryStatus IEvaluatorHost::Memory() { return ReadMachineMemory(); }
std::string IEvaluatorHost::ProcessorDescription() { return ReadProcessorDescription(); }
int32_t IEvaluatorHost::ProcessorFrequencyMhz() { return ReadProcessorMhz(); }
PlatformVersion IEvaluatorHost::Platform() { return ReportedPlatformVersion(); }

}  // namespace pictorun
