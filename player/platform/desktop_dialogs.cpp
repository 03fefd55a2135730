/*
 * Shows file and colour dialogs by running a desktop program and reading the answer from its
 * standard output. The request becomes an argument list, RunProgram runs it and trims the line
 * end, and the caller turns exit status and text into one of three results: no program, cancelled
 * or chosen.
 */
#include "player/platform/desktop_dialogs.h"

#include <cstdio>
#include <vector>

#include "player/platform/process_spawn.h"

namespace pictorun {
namespace {

// `started` separates a missing program from one that ran and returned a failing status, which
// counts as cancelling.
struct ProgramResult {
  bool started = false;
  int status = -1;
  std::string out;
};

// Runs a program with arguments (no shell) and collects its standard output.
ProgramResult RunProgram(const std::vector<std::string>& args) {
  ProgramResult result;
  const SpawnedProgram spawned = SpawnProgram(args, true);
  if (spawned.pid < 0) return result;
  // Output is read before waiting, since a program blocked on unread output would never exit.
  result.out = ReadAndClose(spawned.output);
  result.status = int(WaitForProgram(spawned.pid));
  // 127: the program is not there (a spawn may report that only now).
  result.started = result.status != 127;
  while (!result.out.empty() && (result.out.back() == '\n' || result.out.back() == '\r')) result.out.pop_back();
  return result;
}

// "Text files|*.txt;*.text|All|*.*" as zenity's "Text files | *.txt *.text" filters.
std::vector<std::string> ZenityFilters(const std::string& filter) {
  std::vector<std::string> parts, out;
  size_t start = 0;
  for (size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(filter.substr(start, bar - start));
  parts.push_back(filter.substr(start));
  // Names and patterns come in pairs, so a last part without a partner is dropped. An empty filter
  // gives one part and thus no arguments.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    out.push_back("--file-filter=" + parts[i] + " | " + patterns);
  }
  return out;
}

}  // namespace

std::optional<std::optional<std::string>> ChooseFileWithDesktop(const FileDialogRequest& request) {
  using Kind = FileDialogRequest::Kind;
  std::vector<std::string> zenity = {"zenity", "--file-selection", "--title=" + request.title};
  if (request.kind == Kind::kSave) zenity.insert(zenity.end(), {"--save", "--confirm-overwrite"});
  if (request.kind == Kind::kFolder) zenity.push_back("--directory");
  if (!request.initialPath.empty()) zenity.push_back("--filename=" + request.initialPath);
  for (const auto& f : ZenityFilters(request.filter)) zenity.push_back(f);
  ProgramResult r = RunProgram(zenity);
  // Only a zenity that did not start leads to kdialog; after a cancelled dialog a second one must
  // not open.
  if (!r.started) {
    const char* verb = request.kind == Kind::kSave     ? "--getsavefilename"
                       : request.kind == Kind::kFolder ? "--getexistingdirectory"
                                                       : "--getopenfilename";
    r = RunProgram({"kdialog", "--title", request.title, verb,
                    request.initialPath.empty() ? "." : request.initialPath});
  }
  if (!r.started) return std::nullopt;
  // An outer value with an empty inner one means cancelled, so the caller does not take it for a
  // missing program.
  if (r.status != 0 || r.out.empty()) return std::optional<std::string>();
  return std::optional<std::string>(r.out);
}

std::optional<std::optional<ColorRef>> ChooseColourWithDesktop(ColorRef initial) {
  char start[32];
  // Red is the lowest byte of a ColorRef: 0x0000FF gives "rgb(255,0,0)". Masking keeps each part
  // within three digits, so the text fits the buffer.
  std::snprintf(start, sizeof start, "rgb(%u,%u,%u)", initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  ProgramResult r = RunProgram({"zenity", "--color-selection", std::string("--color=") + start});
  if (!r.started) return std::nullopt;
  unsigned red, green, blue;
  // All three numbers must be read; other output counts as cancelled.
  if (r.status != 0 || std::sscanf(r.out.c_str(), "rgb(%u,%u,%u)", &red, &green, &blue) != 3)
    return std::optional<ColorRef>();
  return std::optional<ColorRef>(Rgb(uint8_t(red), uint8_t(green), uint8_t(blue)));
}

}  // namespace pictorun
