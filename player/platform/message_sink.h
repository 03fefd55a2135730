#pragma once
// Where texts meant for a message box go: the window shows them, headless runs
// print them, tools and tests collect them.

#include <functional>
#include <string>

namespace pictorun {

using MessageSink = std::function<void(const std::string&)>;

// The platform's own text for memory that could not be allocated.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory.";

}  // namespace pictorun
