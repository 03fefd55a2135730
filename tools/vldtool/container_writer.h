#pragma once
// Writes whole project containers and standalone players.

#include <cstdint>
#include <string>
#include <vector>

#include "player/project/project.h"

namespace pictorun {

struct ContainerOptions {
  int32_t version = kCurrentSchemaVersion;
  bool compress = true;  // the zlib layer; only schema 13 and later have it
};

// The magic string of a schema version, e.g. "Velmarine26".
std::string MagicForVersion(int32_t version);

std::vector<uint8_t> WriteContainer(CProject& project, const ContainerOptions& options);

// player bytes + container + marker + instance name + "STANDALONE" + block length.
std::vector<uint8_t> WriteStandalone(const std::vector<uint8_t>& player,
                                     const std::vector<uint8_t>& container, bool oneInstance,
                                     const std::string& instanceName);

// A fresh GUID in registry format, braces included.
std::string NewInstanceGuid();

}  // namespace pictorun
