#pragma once
// The result codes of a failed open request, as the show's platform numbered
// them, and the messages the player shows for them. Only the failures this
// platform can meet are here.

#include <cstdint>
#include <string>
#include <string_view>

namespace pictorun {

enum class ShellOpenCode : int32_t {
  kOutOfResources = 0,
  kFileNotFound = 2,
  kAccessDenied = 5,
  kOutOfMemory = 8,
  kBadFormat = 11,
  kNoAssociation = 31,
};

// The code for a program that failed to start with `error` (an errno value).
ShellOpenCode ShellOpenCodeOfError(int error);

// The message for a failed request on `file` (the expanded name the show
// gave), or the empty text for codes that show nothing.
std::string ShellOpenErrorText(ShellOpenCode code, std::string_view file);

}  // namespace pictorun
