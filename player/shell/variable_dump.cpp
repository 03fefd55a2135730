/*
 * Writes the variable store as indented JSON, with names and texts converted from Windows-1252 to
 * UTF-8 and each value's JSON type chosen from its name and number.
 */
#include "player/shell/variable_dump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "player/platform/codepage.h"

namespace pictorun {

std::string VariablesAsJson(const CVariableStore& store) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const CVariable& v : store.Variables()) {
    std::string key = Cp1252ToUtf8(v.name);
    if ((!v.name.empty() && v.name.back() == '$') || v.number == kStringMarker) {
      out[key] = Cp1252ToUtf8(v.text);
    } else if (std::isfinite(v.number) && v.number == std::trunc(v.number) && std::fabs(v.number) < 1e15) {
      // Below 1e15 a double holds whole numbers exactly, so 5.0 becomes 5 without loss.
      out[key] = static_cast<int64_t>(v.number);
    } else if (std::isfinite(v.number)) {
      out[key] = v.number;
    } else {
      out[key] = nullptr;  // JSON has no infinities
    }
  }
  return out.dump(2);
}

}  // namespace pictorun
