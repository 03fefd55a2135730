/*
 * Maps errno values to result codes, and codes to messages, where an empty text tells the caller
 * to show nothing.
 */
#include "player/services/shell_open_errors.h"

#include <cerrno>

namespace pictorun {

ShellOpenCode ShellOpenCodeOfError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return ShellOpenCode::kAccessDenied;
    case ENOMEM:
      return ShellOpenCode::kOutOfMemory;
    case EAGAIN:
      return ShellOpenCode::kOutOfResources;
    case ENOEXEC:
      return ShellOpenCode::kBadFormat;
    // Any other error, ENOENT included, counts as a missing file and so ends without a message.
    default:
      return ShellOpenCode::kFileNotFound;
  }
}

std::string ShellOpenErrorText(ShellOpenCode code, std::string_view file) {
  switch (code) {
    case ShellOpenCode::kOutOfResources:
      return "The operating system is out of memory or resources.";
    case ShellOpenCode::kAccessDenied:
      return "The operating system denied access to the specified file.\n" + std::string(file);
    case ShellOpenCode::kOutOfMemory:
      return "There was not enough memory to complete the operation.";
    case ShellOpenCode::kNoAssociation:
      return "There is no application associated with the given filename extension.";
    // Both fall out to the empty text; without a default label, compilers can warn about a code
    // that has no case.
    case ShellOpenCode::kFileNotFound:
    case ShellOpenCode::kBadFormat:
      break;
  }
  return std::string();
}

}  // namespace pictorun
