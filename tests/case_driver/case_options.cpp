/*
 * Reads a case's JSON options over the defaults of CaseOptions, and throws on anything it cannot
 * take.
 */
#include "tests/case_driver/case_options.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace pictorun::testing {

CaseOptions ReadCaseOptions(const std::string& path) {
  CaseOptions options;
  // This comes before parsing because an empty or unopened stream is not valid JSON and would
  // throw.
  if (!std::filesystem::exists(path)) return options;
  std::ifstream in(path);
  const nlohmann::json json = nlohmann::json::parse(in);
  if (!json.is_object()) throw std::runtime_error(path + ": not a JSON object");
  // get throws when a value cannot be converted to the field's type. An unknown key throws too, so
  // a misspelt field stops the case instead of being silently ignored.
  for (const auto& [key, value] : json.items()) {
    if (key == "arguments") options.arguments = value.get<std::vector<std::string>>();
    else if (key == "start_page") options.startPage = value.get<std::string>();
    else if (key == "status") options.status = value.get<int>();
    else if (key == "output") options.output = value.get<std::vector<std::string>>();
    else if (key == "pixel_tolerance") options.pixelTolerance = value.get<int>();
    else if (key == "known_failure") options.knownFailure = value.get<std::string>();
    else throw std::runtime_error(path + ": unknown field \"" + key + "\"");
  }
  return options;
}

}  // namespace pictorun::testing
