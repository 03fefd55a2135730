/*
 * Handlers for the file commands, each taking its texts from the script line and returning
 * kContinue, so a cancel or a missing file does not stop the script. Project paths pass through
 * the macros and then the path mapper before they touch the disk, and results go back in the
 * project's form. The file chosen in an open or save dialog is kept in the macro values, where
 * FileString later reads it.
 */
#include "player/shell/file_commands.h"

#include <filesystem>

#include "player/platform/codepage.h"
#include "player/platform/text_compare.h"
#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/script_executor.h"
#include "player/shell/command_arguments.h"
#include "player/shell/file_search.h"

namespace pictorun {
namespace {

// Longer paths never exist for FileExist, as for the system it was made for.
constexpr size_t kMaxExistingPathLength = 250;
// Lower case matters, because MatchesSearchTypes lower-cases the file name but not this list.
constexpr const char* kDefaultSearchTypes = "mpg,mp1,mp2,mp3,ogg,wma,asf";

// Where a file dialog starts: a bare file name stays as it is; anything with
// a folder becomes the file of this machine that it names.
std::string DialogStartPath(const CPathMapper& paths, const std::string& projectPath) {
  if (projectPath.find_first_of("\\/:") == std::string::npos) return projectPath;
  // A path that cannot be mapped gives the dialog an empty start instead of failing the command.
  return paths.ToHostPath(projectPath).value_or(std::string());
}

// Dialogs answer with paths of this machine; the project sees them in its own
// form and code page. A headless answer may already be in that form.
std::string ChosenProjectPath(const CPathMapper& paths, const std::string& chosen) {
  // A leading slash marks a host path; anything else, including an empty answer, is just converted
  // to the project's code page.
  return !chosen.empty() && chosen[0] == '/' ? paths.ToProjectPath(chosen) : Utf8ToCp1252(chosen);
}

CommandOutcome ChooseFile(CommandContext& c, IFileCommandHost& host, FileDialogRequest::Kind kind) {
  // The struct is a copy, but its members are references, so the write to macroValues below
  // reaches the host's own values.
  const CommandFiles files = host.Files();
  FileDialogRequest request;
  request.kind = kind;
  request.title = kind == FileDialogRequest::Kind::kSave ? "Save As" : "Open";
  request.filter = Cp1252ToUtf8(c.evaluator.ExpandArgument(c.line.objectText));
  // The start is also given its path macros, so that "<SrcDir>" opens the show's folder.
  request.initialPath =
      DialogStartPath(files.paths, files.macros.Expand(c.evaluator.ExpandArgument(c.line.argumentText)));
  PathParts parts;
  if (std::optional<std::string> chosen = host.Dialogs().ChooseFile(request)) {
    std::string path = ChosenProjectPath(files.paths, *chosen);
    // Set on a choice alone, so after a cancel FileString still tests the file chosen before.
    files.macroValues.file = path;
    parts = SplitChosenPath(path);
    CVariableStore& variables = c.evaluator.Variables();
    // The null display leaves the showing to the ShowValue calls below, which also run after a
    // cancel.
    PublishText(variables, nullptr, BuiltinValue::kOpenFilePath, path);
    PublishText(variables, nullptr, BuiltinValue::kOpenFile, parts.name);
    PublishText(variables, nullptr, BuiltinValue::kOpenDir, parts.folder);
  }
  // After a cancel the objects show nothing; the variables keep their texts.
  host.Values().ShowValue("CBK_OpenFile", parts.name);
  host.Values().ShowValue("CBK_OpenDir", parts.folder);
  return CommandOutcome::kContinue;
}

CommandOutcome OpenFile(CommandContext& c, IFileCommandHost& host) {
  return ChooseFile(c, host, FileDialogRequest::Kind::kOpen);
}
CommandOutcome SaveFile(CommandContext& c, IFileCommandHost& host) {
  return ChooseFile(c, host, FileDialogRequest::Kind::kSave);
}

CommandOutcome BrowseForFolder(CommandContext& c, IFileCommandHost& host) {
  const CommandFiles files = host.Files();
  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::kFolder;
  request.title = Cp1252ToUtf8(c.evaluator.ExpandArgument(c.line.objectText));
  std::string root = files.macros.Expand(c.evaluator.ExpandArgument(c.line.argumentText));
  // With no root given the request keeps its default start.
  if (!root.empty()) request.initialPath = files.paths.ToHostPath(root).value_or(std::string());
  std::optional<std::string> chosen = host.Dialogs().ChooseFile(request);
  // A cancel publishes an empty folder here, whereas a cancelled file dialog leaves the variables
  // as they were.
  std::string folder = chosen ? ChosenProjectPath(files.paths, *chosen) : std::string();
  PublishText(c.evaluator.Variables(), &host.Values(), BuiltinValue::kOpenDir, folder);
  host.Values().ShowValue("CBK_OpenFile", "");
  return CommandOutcome::kContinue;
}

CommandOutcome ColorPicker(CommandContext& c, IFileCommandHost& host) {
  std::optional<ColorRef> colour = host.Dialogs().ChooseColour(0);
  // A cancel publishes empty text, which a script can tell from black, "0,0,0".
  PublishText(c.evaluator.Variables(), &host.Values(), BuiltinValue::kSelColor,
              colour ? ColourText(*colour) : std::string());
  return CommandOutcome::kContinue;
}

CommandOutcome FileExist(CommandContext& c, IFileCommandHost& host) {
  // The object text is the path and the argument names the variable for the answer; without either
  // there is nothing to do.
  if (c.line.objectText.empty() || c.line.argumentText.empty()) return CommandOutcome::kContinue;
  const CommandFiles files = host.Files();
  std::string path = files.macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
  bool exists = false;
  if (path.size() <= kMaxExistingPathLength) {
    if (auto hostPath = files.paths.ToHostPath(path)) {
      // The error_code overload turns a failed query into "does not exist" instead of an
      // exception.
      std::error_code error;
      exists = std::filesystem::exists(*hostPath, error);
    }
  }
  // Paths that are too long, unmappable or missing all write 0, so the variable does not keep an
  // old answer.
  c.evaluator.SetNumber(c.line.argumentText, exists ? 1 : 0);
  return CommandOutcome::kContinue;
}

CommandOutcome FileString(CommandContext& c, IFileCommandHost& host) {
  if (c.line.argumentText.empty()) return CommandOutcome::kContinue;
  const std::string& file = host.Files().macroValues.file;
  // Three answers are possible: -1 when no file has been chosen, 0 when its path lacks the text, 1
  // when it contains it. An empty search text is found in any chosen path and gives 1.
  double result = -1;
  if (!file.empty())
    result = ToLowerAscii(file).find(ToLowerAscii(c.evaluator.ExpandArgument(c.line.objectText))) != std::string::npos;
  c.evaluator.SetNumber(c.line.argumentText, result);
  return CommandOutcome::kContinue;
}

CommandOutcome SearchForFiles(CommandContext& c, IFileCommandHost& host) {
  // Has to be paired with the call at the end; the function has no early return in between.
  host.ShowWaitCursor(true);
  const CommandFiles files = host.Files();
  CSongList& songs = host.SongList();
  CVariableStore& variables = c.evaluator.Variables();
  songs.Clear();
  std::string folder(TrimBoth(c.evaluator.ExpandArgument(c.line.objectText)));
  // An empty folder argument falls back to the project's own folder through its macro.
  folder = files.macros.Expand(folder.empty() ? "<SrcDir>" : folder);
  std::string types(TrimBoth(c.evaluator.ExpandArgument(c.line.argumentText)));
  if (types.empty()) types = kDefaultSearchTypes;
  if (auto hostFolder = files.paths.ToHostPath(folder)) {
    SearchFiles(*hostFolder, types, [&](const std::string& file) {
      songs.Add(files.paths.ToProjectPath(file));
      // Published after each file, so the count and items are current while messages are
      // dispatched.
      songs.Publish(variables, &host.Values());
      // The display follows the search; closing the window ends it.
      return c.executor.Host().DispatchMessages() && !c.executor.State().stop;
    });
  }
  // Reached after a full, stopped or unmappable search alike; the second publish passes on the new
  // current item.
  songs.SetCurrentItem(1);
  songs.Publish(variables, &host.Values());
  host.ShowWaitCursor(false);
  return CommandOutcome::kContinue;
}

}  // namespace

void BindFileCommands(CCommandDispatch& commands, IFileCommandHost& host) {
// One name serves as both the handler and the Op enumerator, so the two must be spelled alike.
#define PICTORUN_BIND_File(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
