// The file commands of scripts: the open, save, folder and colour dialogs,
// FileExist, FileString and SearchForFiles.

#include <filesystem>

#include "player/platform/codepage.h"
#include "player/platform/text_compare.h"
#include "player/script/evaluator_text.h"
#include "player/shell/command_arguments.h"
#include "player/shell/file_search.h"
#include "player/shell/player_dlg.h"

namespace pictorun {

namespace {

// Longer paths never exist for FileExist, as for the system it was made for.
constexpr size_t kMaxExistingPathLength = 250;
constexpr const char* kDefaultSearchTypes = "mpg,mp1,mp2,mp3,ogg,wma,asf";
constexpr size_t kWaitCursorEntry = 17;

// Where a file dialog starts: a bare file name stays as it is; anything with
// a folder becomes the file of this machine that it names.
std::string DialogStartPath(const CPathMapper& paths, const std::string& projectPath) {
  if (projectPath.find_first_of("\\/:") == std::string::npos) return projectPath;
  return paths.ToHostPath(projectPath).value_or(std::string());
}

// Dialogs answer with paths of this machine; the project sees them in its own
// form and code page. A headless answer may already be in that form.
std::string ChosenProjectPath(const CPathMapper& paths, const std::string& chosen) {
  return !chosen.empty() && chosen[0] == '/' ? paths.ToProjectPath(chosen) : Utf8ToCp1252(chosen);
}

}  // namespace

void CPlayerDlg::RegisterFileCommands() {
  CCommandDispatch& commands = executor_.Commands();

  auto chooseFile = [this](FileDialogRequest::Kind kind) {
    return [this, kind](CommandContext& c) {
      FileDialogRequest request;
      request.kind = kind;
      request.title = kind == FileDialogRequest::Kind::kSave ? "Save As" : "Open";
      request.filter = Utf8(c.evaluator.ExpandArgument(c.line.objectText));
      // The start is also given its path macros, so that "<SrcDir>" opens the show's folder.
      request.initialPath =
          DialogStartPath(services_.paths, services_.macros.Expand(c.evaluator.ExpandArgument(c.line.argumentText)));
      PathParts parts;
      if (std::optional<std::string> chosen = platform_.Dialogs().ChooseFile(request)) {
        std::string path = ChosenProjectPath(services_.paths, *chosen);
        services_.macroValues.file = path;
        parts = SplitChosenPath(path);
        PublishText(evaluator_.Variables(), nullptr, BuiltinValue::kOpenFilePath, path);
        PublishText(evaluator_.Variables(), nullptr, BuiltinValue::kOpenFile, parts.name);
        PublishText(evaluator_.Variables(), nullptr, BuiltinValue::kOpenDir, parts.folder);
      }
      // After a cancel the objects show nothing; the variables keep their texts.
      ShowValue("CBK_OpenFile", parts.name);
      ShowValue("CBK_OpenDir", parts.folder);
      return CommandOutcome::kContinue;
    };
  };
  commands.Register(Op::OpenFile, chooseFile(FileDialogRequest::Kind::kOpen));
  commands.Register(Op::SaveFile, chooseFile(FileDialogRequest::Kind::kSave));

  commands.Register(Op::BrowseForFolder, [this](CommandContext& c) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::kFolder;
    request.title = Utf8(c.evaluator.ExpandArgument(c.line.objectText));
    std::string root = services_.macros.Expand(c.evaluator.ExpandArgument(c.line.argumentText));
    if (!root.empty()) request.initialPath = services_.paths.ToHostPath(root).value_or(std::string());
    std::optional<std::string> chosen = platform_.Dialogs().ChooseFile(request);
    std::string folder = chosen ? ChosenProjectPath(services_.paths, *chosen) : std::string();
    PublishText(evaluator_.Variables(), this, BuiltinValue::kOpenDir, folder);
    ShowValue("CBK_OpenFile", "");
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::ColorPicker, [this](CommandContext&) {
    std::optional<ColorRef> colour = platform_.Dialogs().ChooseColour(0);
    PublishText(evaluator_.Variables(), this, BuiltinValue::kSelColor, colour ? ColourText(*colour) : std::string());
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::FileExist, [this](CommandContext& c) {
    if (c.line.objectText.empty() || c.line.argumentText.empty()) return CommandOutcome::kContinue;
    std::string path = services_.macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
    bool exists = false;
    if (path.size() <= kMaxExistingPathLength) {
      if (auto host = services_.paths.ToHostPath(path)) {
        std::error_code error;
        exists = std::filesystem::exists(*host, error);
      }
    }
    c.evaluator.SetNumber(c.line.argumentText, exists ? 1 : 0);
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::FileString, [this](CommandContext& c) {
    if (c.line.argumentText.empty()) return CommandOutcome::kContinue;
    const std::string& file = services_.macroValues.file;
    double result = -1;
    if (!file.empty())
      result =
          ToLowerAscii(file).find(ToLowerAscii(c.evaluator.ExpandArgument(c.line.objectText))) != std::string::npos;
    c.evaluator.SetNumber(c.line.argumentText, result);
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::SearchForFiles, [this](CommandContext& c) {
    if (cursors_.size() > kWaitCursorEntry) platform_.Window().SetCursor(cursors_[kWaitCursorEntry]);
    songList_.Clear();
    std::string folder(TrimBoth(c.evaluator.ExpandArgument(c.line.objectText)));
    folder = services_.macros.Expand(folder.empty() ? "<SrcDir>" : folder);
    std::string types(TrimBoth(c.evaluator.ExpandArgument(c.line.argumentText)));
    if (types.empty()) types = kDefaultSearchTypes;
    if (auto host = services_.paths.ToHostPath(folder)) {
      SearchFiles(*host, types, [this](const std::string& file) {
        songList_.Add(services_.paths.ToProjectPath(file));
        songList_.Publish(evaluator_.Variables(), this);
        // The display follows the search; closing the window ends it.
        return DispatchMessages() && !runState_.stop;
      });
    }
    songList_.SetCurrentItem(1);
    songList_.Publish(evaluator_.Variables(), this);
    UpdateCursor();
    return CommandOutcome::kContinue;
  });
}

}  // namespace pictorun
