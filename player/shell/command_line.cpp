#include "player/shell/command_line.h"

namespace pictorun {
namespace {

constexpr const char* kSoundExtensions[] = {".wav", ".mpg", ".mp1", ".mp2", ".mp3", ".ogg", ".wma",
                                            ".asf", ".mid", ".rmi", ".mod", ".s3m", ".xm",  ".it"};
constexpr const char* kVideoExtensions[] = {".avi", ".qt", ".mov", ".mpeg", ".m1v", ".asx", ".mvm"};

bool FoundAfterStart(const std::string& text, const char* extension) {
  size_t at = text.find(extension);
  return at != std::string::npos && at > 0;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string LowerCaseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < text.size()) {
      // U+00C0..U+00DE (but not the multiplication sign) lower-case by adding 0x20.
      unsigned char next = static_cast<unsigned char>(text[i + 1]);
      out += static_cast<char>(c);
      out += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

StartupRequest ClassifyCommandLine(std::string_view commandLine) {
  StartupRequest request;
  std::string text(commandLine);
  if (size_t at = text.find("$#"); at != std::string::npos) {
    request.startPage = text.substr(at + 2);
    text.erase(at);
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
  }
  text = LowerCaseText(text);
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
