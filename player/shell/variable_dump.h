#pragma once
// The variable store as one JSON object: each key exactly as stored, to its
// number or (for keys ending in "$") its text, in UTF-8.

#include <string>

#include "player/script/variable_store.h"

namespace pictorun {

std::string VariablesAsJson(const CVariableStore& store);

}  // namespace pictorun
