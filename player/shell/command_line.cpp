/*
 * Turns the command line into a request in which one of the project, sound and video paths
 * receives the text. The start page is cut off first, so an extension inside it cannot affect the
 * choice.
 */
#include "player/shell/command_line.h"

#include "player/platform/text_compare.h"

namespace pictorun {
namespace {

constexpr const char* kSoundExtensions[] = {".wav", ".mpg", ".mp1", ".mp2", ".mp3", ".ogg", ".wma",
                                            ".asf", ".mid", ".rmi", ".mod", ".s3m", ".xm",  ".it"};
constexpr const char* kVideoExtensions[] = {".avi", ".qt", ".mov", ".mpeg", ".m1v", ".asx", ".mvm"};

bool FoundAfterStart(const std::string& text, const char* extension) {
  // The extension may stand anywhere, so "a.mp3 /x" counts as sound, with the whole text as its
  // path.
  size_t at = text.find(extension);
  return at != std::string::npos && at > 0;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

StartupRequest ClassifyCommandLine(std::string_view commandLine) {
  StartupRequest request;
  std::string text(commandLine);
  if (size_t at = text.find("$#"); at != std::string::npos) {
    // Copied before the erase, which drops the marker and everything after it.
    request.startPage = text.substr(at + 2);
    text.erase(at);
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
  }
  text = ToLowerHostText(text);
  // Sounds are tried first: "a.avi.mp3" becomes a sound.
  for (const char* extension : kSoundExtensions) {
    if (FoundAfterStart(text, extension)) {
      request.soundPath = text;
      return request;
    }
  }
  for (const char* extension : kVideoExtensions) {
    if (FoundAfterStart(text, extension)) {
      request.videoPath = text;
      return request;
    }
  }
  request.projectPath = text;
  return request;
}

}  // namespace pictorun
