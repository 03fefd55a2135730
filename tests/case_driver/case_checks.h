#pragma once
// What the player did, set against what a case expects. Each check returns
// one line per difference; none when they agree.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pictorun::testing {

using Failures = std::vector<std::string>;

// Each expected line appears among the output's lines, in this order.
Failures CheckOutputLines(const std::vector<std::string>& expected, const std::string& output);

// The whole trace, line for line.
Failures CheckTrace(const std::string& expected, const std::string& actual);

// Every variable named in `expected` holds that value; null means the variable must not exist.
Failures CheckVariables(const nlohmann::json& expected, const std::optional<nlohmann::json>& actual);

// The screenshot against the expected PNG; a difference image is written to `diffPath`.
Failures CheckFrame(const std::string& expectedPath, const std::string& actualPath, int tolerance,
                    const std::string& diffPath);

// A sanitizer's report in the output: a fault whatever the case expects.
bool HasSanitizerReport(const std::string& output);

}  // namespace pictorun::testing
