#pragma once
// A loaded project: its settings and page manager, and what the container said
// about itself.

#include <cstdint>
#include <string>

#include "player/project/document_settings.h"
#include "player/project/page_manager.h"

namespace pictorun {

inline constexpr int32_t kCurrentSchemaVersion = 26;

struct CStandaloneInfo {
  bool present = false;
  bool oneInstance = false;
  std::string instanceName;  // a GUID in registry format, braces included
};

struct CProject {
  int32_t schemaVersion = kCurrentSchemaVersion;
  bool compressed = false;      // the outer container carried the zlib layer
  bool emptyZlibLayer = false;  // zlib layer with U = 0: loaded but empty
  CDocumentSettings settings;
  CPageManager pageManager;
  CStandaloneInfo standalone;
};

}  // namespace pictorun
