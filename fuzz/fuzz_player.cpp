// Plays any bytes as a show, headless, in this process: the project is loaded,
// its first page entered and its enter script and timers run for a few virtual
// seconds while the mouse clicks the first page's objects and a few keys are
// pressed; then every page is entered and composed in turn. Files live in a
// folder of this process only (the show's paths cannot leave it), no program
// is started and no dialog shown.

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "player/platform/platform.h"
#include "player/project/project_loader.h"
#include "player/script/evaluator_random.h"
#include "player/shell/embedded_files.h"
#include "player/shell/player_dlg.h"

namespace {

using namespace pictorun;
namespace fs = std::filesystem;

constexpr int64_t kRunFor = 3000;        // virtual milliseconds of play
constexpr int32_t kMaxClientSide = 2048;  // a bigger frame alone would use most of the memory budget
constexpr size_t kClickedObjects = 8;
constexpr size_t kComposedPages = 64;
// A counted loop never waits, so a show may count to a billion; that is its own
// choice, not a fault, and the lines run are bounded instead.
constexpr uint64_t kLines = 100000;

// This process's own folder, removed at exit.
const fs::path& Sandbox() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "pictorun-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Sandbox(), ignored);
    });
    return fs::path(pattern);
  }();
  return folder;
}

// The centre of an object, held within the coordinates an event script takes:
// a hostile rectangle may lie anywhere.
std::string Point(const CRect& r) {
  auto centre = [](int32_t a, int32_t b) {
    return std::clamp((int64_t(a) + b) / 2, int64_t(INT32_MIN / 2), int64_t(INT32_MAX / 2));
  };
  return std::to_string(centre(r.left, r.right)) + " " + std::to_string(centre(r.top, r.bottom));
}

// The mouse visits and clicks the first page's objects, then keys are pressed;
// Escape last, which runs the exit object or closes the window.
std::string Events(const CProject& project) {
  std::string text = "at 20\nmove 5 5\n";
  const CPage* first = project.pageManager.pages.empty() ? nullptr : project.pageManager.pages.front().get();
  if (first) {
    size_t count = std::min(first->objects.size(), kClickedObjects);
    for (size_t i = 0; i < count; ++i) {
      std::string at = Point(first->objects[i]->rect);
      text += "wait 30\nmove " + at + "\nclick " + at + "\n";
      if (i == 0) text += "dblclick " + at + "\nrdown " + at + "\nrup " + at + "\n";
    }
  }
  text += "wait 50\nkey TAB\nkey ENTER\nkey SPACE\nkey LEFT\nkey shift+A\ntype ok\nkey F11\nwait 100\nkey F11\n";
  text += "at 2500\nkey ESC\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& root = Sandbox();
  std::error_code ignored;
  fs::remove_all(root, ignored);
  for (const char* folder : {"show", "config", "temp"}) fs::create_directories(root / folder);
  const std::string show = (root / "show" / "show.vld").string();
  std::ofstream(show, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

  CProjectLoader loader([](const std::string&) {});
  std::unique_ptr<CProject> project = loader.LoadMemory(std::span<const uint8_t>(data, size), show);
  if (!project) return 0;
  const CDocumentSettings& s = project->settings;
  if (s.clientWidth > kMaxClientSide || s.clientHeight > kMaxClientSide) return 0;

  PlatformOptions options;
  options.headless = true;
  options.runFor = kRunFor;
  options.answer = size % 2 ? MessageBoxResult::kYes : MessageBoxResult::kNo;
  options.configDir = root / "config";
  options.startTime = CalendarTime{};
  options.out.error = [](std::string_view) {};
  EventScriptParse events = ParseEventScript(Events(*project));
  if (!events.ok()) std::abort();
  options.events = std::move(events.script);
  std::string error;
  std::unique_ptr<CPlatform> platform = CPlatform::Create(std::move(options), &error);
  if (!platform) std::abort();
  CScriptRandom::Shared().Seed(0);
  CScriptRandom::Shared().SetClockSeed([] { return 0u; });

  CRunTrace trace;
  CPathMapper paths((root / "show").string(), (root / "config" / "drive_c").string());
  paths.ConfineTo(root.string());
  PathMacroValues values;
  values.modulePath = paths.ToProjectPath(show);
  values.cdDrive = "D:";
  values.tempFolder = paths.ToProjectPath((root / "temp").string());
  values.windowsFolder = "C:\\windows";
  values.systemFolder = "C:\\windows\\system32";
  CPathMacros macros(values);
  CEmbeddedFileWriter embedded((root / "temp").string(), values.tempFolder, [](const std::string&) {});
  embedded.WriteAll(project->pageManager.embeddedFiles);

  PlayerServices services{*platform, trace, paths, values, macros, embedded};
  CPlayerDlg dialog(services, std::move(project));
  dialog.Executor().SetLineLimit(kLines);
  dialog.RunModal("", "");
  dialog.Frame();
  // Every page entered and composed; the stopped clock ends their scripts at their first wait.
  const size_t pages = std::min(dialog.PageManager().pages.size(), kComposedPages);
  for (size_t i = 0; i < pages; ++i) {
    dialog.ChangePage(std::nullopt, i == 0 ? NavigationCode::kFirst : NavigationCode::kNext);
    dialog.Frame();
  }
  return 0;
}
