// The page and window commands that scripts use to navigate: FirstPage,
// LastPage, NextPage, PrevPage, Page, RunVLD, Exit, Minimize and Message.

#include "player/script/value_format.h"
#include "player/shell/player_dlg.h"

namespace pictorun {

void CPlayerDlg::RegisterPageCommands() {
  CCommandDispatch& commands = executor_.Commands();
  auto navigate = [this](NavigationCode code) {
    return [this, code](CommandContext&) {
      ChangePage(std::nullopt, code);
      return CommandOutcome::kContinue;
    };
  };
  commands.Register(Op::FirstPage, navigate(NavigationCode::kFirst));
  commands.Register(Op::LastPage, navigate(NavigationCode::kLast));
  commands.Register(Op::NextPage, navigate(NavigationCode::kNext));
  commands.Register(Op::PrevPage, navigate(NavigationCode::kPrevious));

  commands.Register(Op::Page, [this](CommandContext& c) {
    if (c.line.objectText.empty()) return CommandOutcome::kContinue;
    std::string name = c.evaluator.ExpandArgument(c.line.objectText);
    if (name == "<File>") name = services_.macroValues.file;
    ChangePage(name, NavigationCode::kFirst);
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::RunVLD, [this](CommandContext& c) {
    if (c.line.objectText.empty()) return CommandOutcome::kContinue;
    std::string file = services_.macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
    std::string page = c.evaluator.ExpandArgument(c.line.argumentText);
    if (CPage* current = project_->pageManager.currentPage) RunLeaveScript(*current);
    if (!LoadProject(file)) return CommandOutcome::kContinue;
    if (!page.empty()) navigator_.GoToPage(page, true);
    navigator_.EnterCurrentPage();
    InvalidateAll();
    StartEnterScript(1);
    return CommandOutcome::kEndRun;  // the running script belonged to the replaced project
  });

  commands.Register(Op::Exit, [this](CommandContext&) {
    CloseAsOk();
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::Minimize, [this](CommandContext&) {
    Minimize();
    return CommandOutcome::kContinue;
  });

  commands.Register(Op::Message, [this](CommandContext& c) {
    std::string text = c.evaluator.ExpandArgument(c.line.objectText);
    const std::string& argument = c.line.argumentText;
    if (!argument.empty()) {
      std::string expanded = c.evaluator.ExpandArgument(argument);
      if (expanded != argument) {
        text += "\n" + expanded;
      } else {
        double value = c.evaluator.EvaluateStatement(argument);
        text += "\n" + argument + " : " + FormatNumber(value) + " ";
      }
    }
    ShowMessage(text);
    return CommandOutcome::kContinue;
  });
}

}  // namespace pictorun
