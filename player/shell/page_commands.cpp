/*
 * Carries out navigation and user commands of scripts by expanding their arguments and passing the
 * request on. Page changes, project changes and minimizing go to the host given at binding, while
 * closing and message boxes go to the executor's own host. The returned outcome tells the executor
 * whether the script goes on; RunVLD is the one handler here that can end it.
 */
#include "player/shell/page_commands.h"

#include "player/script/evaluator.h"
#include "player/script/script_executor.h"
#include "player/script/value_format.h"

namespace pictorun {
namespace {

CommandOutcome Navigate(IPageCommandHost& host, NavigationCode code) {
  host.ChangePage(std::nullopt, code);
  return CommandOutcome::kContinue;
}

CommandOutcome FirstPage(CommandContext&, IPageCommandHost& host) { return Navigate(host, NavigationCode::kFirst); }
CommandOutcome LastPage(CommandContext&, IPageCommandHost& host) { return Navigate(host, NavigationCode::kLast); }
CommandOutcome NextPage(CommandContext&, IPageCommandHost& host) { return Navigate(host, NavigationCode::kNext); }
CommandOutcome PrevPage(CommandContext&, IPageCommandHost& host) { return Navigate(host, NavigationCode::kPrevious); }

CommandOutcome Page(CommandContext& c, IPageCommandHost& host) {
  if (c.line.objectText.empty()) return CommandOutcome::kContinue;
  std::string name = c.evaluator.ExpandArgument(c.line.objectText);
  // Replaced only when the whole expanded text is "<File>"; a longer text containing it is passed
  // on as a page name.
  if (name == "<File>") name = host.Files().macroValues.file;
  host.ChangePage(name, NavigationCode::kFirst);
  return CommandOutcome::kContinue;
}

CommandOutcome RunVLD(CommandContext& c, IPageCommandHost& host) {
  if (c.line.objectText.empty()) return CommandOutcome::kContinue;
  // Variables are expanded first, then path macros, so a variable may hold a text such as
  // "<SrcDir>\a.vld" and still lead to a file.
  std::string file = host.Files().macros.Expand(c.evaluator.ExpandArgument(c.line.objectText));
  // Expanded into its own string before PlayProject replaces the project that this script line
  // came from.
  std::string page = c.evaluator.ExpandArgument(c.line.argumentText);
  // The running script belonged to the replaced project.
  return host.PlayProject(file, page) ? CommandOutcome::kEndRun : CommandOutcome::kContinue;
}

CommandOutcome Exit(CommandContext& c, IPageCommandHost&) {
  c.executor.Host().CloseAsOk();
  return CommandOutcome::kContinue;
}

CommandOutcome Minimize(CommandContext&, IPageCommandHost& host) {
  host.Minimize();
  return CommandOutcome::kContinue;
}

// An argument that names a text variable adds its text; any other argument
// adds itself beside its value.
CommandOutcome Message(CommandContext& c, IPageCommandHost&) {
  std::string text = c.evaluator.ExpandArgument(c.line.objectText);
  const std::string& argument = c.line.argumentText;
  if (!argument.empty()) {
    std::string expanded = c.evaluator.ExpandArgument(argument);
    // A changed text is taken as the content of a text variable. An unchanged one is evaluated as
    // a number: argument n with value 5 adds a line "n : 5 ". A text variable that holds its own
    // name also ends up there.
    if (expanded != argument) {
      text += "\n" + expanded;
    } else {
      double value = c.evaluator.EvaluateStatement(argument);
      text += "\n" + argument + " : " + FormatNumber(value) + " ";
    }
  }
  c.executor.Host().ShowMessage(text);
  return CommandOutcome::kContinue;
}

}  // namespace

// Handler and Op value are joined by their shared name, so a new command of this group needs a
// function above spelled exactly like its Op value.
void BindPageCommands(CCommandDispatch& commands, IPageCommandHost& host) {
#define PICTORUN_BIND_Page(name) commands.Bind<name>(Op::name, host);
#include "player/script/command_binding.inc"
}

}  // namespace pictorun
