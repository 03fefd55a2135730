/*
 * Takes the player from its argument list to an exit status. RunPlayer checks the options, creates
 * the platform, opens the trace and seeds the random numbers; PlayShow then finds a show, sets up
 * paths, macros and embedded files, runs the dialog and writes the requested outputs. Many of
 * these objects refer to earlier ones, so the order of declarations matters: locals are destroyed
 * in reverse. The status is 0 for success or a hand-over to a running copy, 1 when loading, set-up
 * or output fails, and 2 for unusable options, events file or trace file.
 */
#include "player/shell/player_app.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "player/imaging/png_io.h"
#include "player/platform/codepage.h"
#include "player/platform/file_lookup.h"
#include "player/platform/appended_data.h"
#include "player/platform/platform.h"
#include "player/platform/safe_file.h"
#include "player/platform/text_compare.h"
#include "player/shell/command_line.h"
#include "player/shell/player_dlg.h"
#include "player/shell/player_options.h"
#include "player/shell/run_folder.h"
#include "player/shell/variable_dump.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVersion = "pictorun 0.1.0";

// The name is matched to the disk without regard to case before it is made absolute, so what
// follows no longer depends on the current folder.
std::string AbsoluteHostPath(const std::string& path) {
  std::error_code ignored;
  return fs::absolute(ResolveCaseInsensitive(path), ignored).lexically_normal().string();
}

// Writes the variables and the screenshot of a run; false, having said why on
// standard error, when either could not be written.
bool WriteRunOutputs(const PlayerOptions& options, CPlayerDlg& dialog) {
  bool ok = true;
  // Records the failure without returning, so a failed variable dump does not keep the screenshot
  // from being written.
  auto failed = [&](const std::string& what, const std::string& file, const std::string& why) {
    std::cerr << "pictorun: cannot write the " << what << " " << file << ": " << why << "\n";
    ok = false;
  };
  std::string error;
  if (!options.dumpVarsFile.empty()) {
    std::string json = VariablesAsJson(dialog.Evaluator().Variables()) + "\n";
    if (options.dumpVarsFile == "-") {
      // The flush pushes the text out now, so that a write error shows in the stream state tested
      // next.
      std::cout << json << std::flush;
      if (!std::cout) failed("variables to", "standard output", std::strerror(errno));
    } else if (!WriteFileSafely(options.dumpVarsFile, json, &error)) {
      failed("variables", options.dumpVarsFile, error);
    }
  }
  if (!options.screenshotFile.empty()) {
    std::optional<std::vector<uint8_t>> png = EncodePng(dialog.Frame().ToImage());
    if (!png) failed("screenshot", options.screenshotFile, "the frame is empty");
    else if (!WriteFileSafely(options.screenshotFile, *png, &error)) failed("screenshot", options.screenshotFile, error);
  }
  return ok;
}

// Gives the whole text, or the single character \x01 when the file cannot be opened. RunPlayer
// compares against that text, which keeps an unreadable file apart from an empty one.
std::string ReadEventsText(const std::string& file) {
  if (file == "-") {
    std::stringstream text;
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(file);
  if (!in) return std::string("\x01");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LoadedShow {
  std::unique_ptr<CProject> project;
  std::string file;  // the host path of the show file
};

// The project named on the command line; else the one appended to this
// program; else, on screen with no media file named, one the user picks.
LoadedShow LoadShow(const PlayerOptions& options, const StartupRequest& request, CProjectLoader& loader,
                    CPlatform& platform) {
  LoadedShow show;
  // Keeps the file name only when a project was loaded, so the two fields of `show` agree. The
  // result lets the conditions below move on to the next source.
  auto take = [&](std::unique_ptr<CProject> project, std::string file) {
    show.project = std::move(project);
    if (show.project) show.file = std::move(file);
    return show.project != nullptr;
  };
  if (!request.projectPath.empty() &&
      take(loader.LoadFile(ResolveCaseInsensitive(request.projectPath)), AbsoluteHostPath(request.projectPath)))
    return show;
  // Only a program with something after its own image can carry a project;
  // the plain player has none, and nothing in it to call damaged.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const bool carriesProject = HasAppendedData(self);
  // Also tried when a project was named but did not load.
  if (carriesProject && take(loader.LoadStandalone(self), self)) return show;
  // A named project that failed leads here too, so on screen the user can pick another. Cancelling
  // leaves the project null, which PlayShow turns into status 1.
  if (!options.headless && request.soundPath.empty() && request.videoPath.empty()) {
    FileDialogRequest pick;
    pick.title = "Open a show";
    pick.filter = "Shows (*.vld, *.exe)|*.vld;*.exe|All files|*.*";
    if (auto chosen = platform.Dialogs().ChooseFile(pick)) take(loader.LoadFile(*chosen), AbsoluteHostPath(*chosen));
  } else if (request.projectPath.empty() && !carriesProject) {
    std::cerr << "pictorun: nothing to play: name a show file (see --help)\n";
  }
  return show;
}

// Loads the show and plays it; the exit status.
int PlayShow(const PlayerOptions& options, CPlatform& platform, CRunTrace& trace, const MessageSink& message) {
  StartupRequest request = ClassifyCommandLine(options.commandLine);
  CProjectLoader loader(message);
  auto [project, showFile] = LoadShow(options, request, loader, platform);
  if (!project) return 1;

  fs::path showFolder = fs::path(showFile).parent_path();
  // With a configuration folder given, C: lies inside it; otherwise it lies beside the settings
  // file.
  fs::path driveC = options.configDir.empty() ? fs::path(SettingsFilePath({})).parent_path() / "drive_c"
                                              : fs::path(options.configDir) / "drive_c";
  CPathMapper paths(showFolder.string(), driveC.string());
  // A media file named on the command line, in the form the show sees; start-up
  // holds the command line in lower case, and so does the show.
  auto mediaPath = [&](const std::string& path) {
    // An empty path means that no media file was named and passes through untranslated.
    return path.empty() ? path : ToLowerHostText(paths.ToProjectPath(AbsoluteHostPath(path)));
  };

  // Declared outside the block because the dialog later receives a plain pointer to it, which has
  // to stay valid for the whole run.
  std::unique_ptr<CSingleInstance> instance;
  // The rule applies to a project with standalone data that asks for it, and not when a project
  // file was named on the command line.
  if (project->standalone.present && request.projectPath.empty() && project->standalone.oneInstance) {
    InstanceClaim claim = CSingleInstance::Acquire(project->standalone.instanceName);
    instance = std::move(claim.instance);
    if (!claim.failure.empty())
      platform.Notices().Notice("single-instance", "the single-instance lock cannot be made (" + claim.failure +
                                                       "); this copy plays without the one-instance rule");
    if (claim.anotherRuns) {
      // A sound goes before a video when both are named; with neither, the message is sent with
      // its default content.
      InstanceMessage handOver;
      if (!request.soundPath.empty()) handOver = {InstanceMessage::Kind::kPlaySound, mediaPath(request.soundPath)};
      else if (!request.videoPath.empty()) handOver = {InstanceMessage::Kind::kPlayVideo, mediaPath(request.videoPath)};
      CSingleInstance::Send(project->standalone.instanceName, handOver);
      // Leaves before the run folder is made, so this copy extracts no embedded files and opens no
      // dialog.
      return 0;
    }
  }

  // Declared ahead of the file writer and the dialog, which work with its Temp folder, so it is
  // destroyed after them.
  CRunFolder runFolder;
  if (!runFolder.Error().empty()) {
    std::cerr << "pictorun: " << runFolder.Error() << "\n";
    return 1;
  }
  // `macros` refers to this struct instead of copying it, so a later change of `file` shows in the
  // next expansion.
  PathMacroValues macroValues;
  macroValues.modulePath = paths.ToProjectPath(showFile);
  // No backslash after the colon, since Expand adds one: "D:\" here would turn "<CD>a" into
  // "D:\\a".
  macroValues.cdDrive = std::string(1, CPathMapper::kCdDrive) + ":";
  macroValues.tempFolder = paths.ToProjectPath(runFolder.Temp());
  macroValues.windowsFolder = "C:\\windows";
  macroValues.systemFolder = "C:\\windows\\system32";
  CPathMacros macros(macroValues);
  CEmbeddedFileWriter embedded(runFolder.Temp(), macroValues.tempFolder, message);
  // Written before the dialog starts, so the files are on disk when the show's first scripts use
  // "<Embedded>".
  embedded.WriteAll(project->pageManager.embeddedFiles);

  PlayerServices services{platform, trace, paths, macroValues, macros, embedded, instance.get(), options.fullscreen};
  if (!options.configDir.empty()) services.playerOptions = {"--config-dir", options.configDir};
  // The move leaves `project` null; whatever is needed from it, such as the standalone settings
  // and embedded files, has to be read above.
  CPlayerDlg dialog(services, std::move(project));
  dialog.RunModal(request.startPage, mediaPath(request.videoPath));
  // An output that could not be written turns an otherwise finished run into status 1.
  return WriteRunOutputs(options, dialog) ? 0 : 1;
}

}  // namespace

int RunPlayer(const std::vector<std::string>& args) {
  OptionsParse parsed = ParsePlayerOptions(args);
  // Usage after an error goes to standard error with status 2; usage asked for goes to standard
  // output with status 0.
  if (!parsed.error.empty()) {
    std::cerr << "pictorun: " << parsed.error << "\n" << kPlayerUsage;
    return 2;
  }
  const PlayerOptions& options = parsed.options;
  if (options.help) {
    std::cout << kPlayerUsage;
    return 0;
  }
  if (options.version) {
    std::cout << kVersion << "\n";
    return 0;
  }

  // Declared before the platform, whose trace callback refers to it, and therefore destroyed after
  // it.
  CRunTrace trace;
  PlatformOptions platformOptions;
  platformOptions.headless = options.headless;
  platformOptions.screenWidth = options.screenWidth;
  platformOptions.screenHeight = options.screenHeight;
  platformOptions.answer = options.answerYes ? MessageBoxResult::kYes : MessageBoxResult::kNo;
  platformOptions.runFor = options.runFor;
  platformOptions.configDir = options.configDir;
  if (options.now) platformOptions.startTime = ParseCalendarTime(*options.now);
  // The events are read and parsed before the platform is created, so a bad events file ends the
  // run before anything is shown.
  if (!options.eventsFile.empty()) {
    std::string text = ReadEventsText(options.eventsFile);
    if (text == "\x01") {
      std::cerr << "pictorun: cannot read the events file " << options.eventsFile << "\n";
      return 2;
    }
    EventScriptParse events = ParseEventScript(text);
    if (!events.ok()) {
      std::cerr << "pictorun: " << options.eventsFile << ": " << events.error << "\n";
      return 2;
    }
    platformOptions.events = std::move(events.script);
  }
  platformOptions.out.trace = [&trace](std::string_view line) { trace.Line(line); };
  std::string error;
  std::unique_ptr<CPlatform> platform = CPlatform::Create(std::move(platformOptions), &error);
  if (!platform) {
    std::cerr << "pictorun: " << error << "\n";
    return 1;
  }
  // Opened only now because the trace takes its times from the platform's event clock.
  if (!trace.Open(options.traceFile, [p = platform.get()] { return p->Events().Now(); })) {
    std::cerr << "pictorun: cannot write the trace " << options.traceFile << "\n";
    return 2;
  }
  CScriptRandom::Shared().Seed(options.seed);
  // Without a screen the clock seed is the fixed seed as well, so a script that reseeds from the
  // clock still gets repeatable numbers. The seed is captured by value because the function stays
  // in the shared generator.
  if (options.headless) CScriptRandom::Shared().SetClockSeed([seed = options.seed] { return seed; });

  // Messages arrive in code page 1252, while the dialog takes UTF-8.
  auto message = [&](const std::string& text) {
    platform->Dialogs().MessageBox(Cp1252ToUtf8(text), kPlayerCaption, MessageBoxButtons::kOk);
  };
  // The platform and `message` live outside the try block, so the handler can still use them after
  // PlayShow has unwound.
  try {
    return PlayShow(options, *platform, trace, message);
  } catch (const std::bad_alloc&) {
    // Whatever the show held is freed by now, so the message can still be shown.
    message(kOutOfMemoryMessage);
    return 1;
  }
}

}  // namespace pictorun
