// Run over a fake run-and-open service.

#include "player/shell/program_commands.h"

#include <gtest/gtest.h>

#include "player/shell/tests/command_family_fixture.h"

namespace pictorun::testing {
namespace {

// Plays both the command host and the value display, so one object records what was requested and
// what was shown.
class CFakeProgramHost final : public IProgramCommandHost, public IValueDisplay {
 public:
  // "FILE|PARAMETERS|MODE" for each request, and "NAME=TEXT" for each value shown.
  std::vector<std::string> runs, shown;
  uint32_t exitCode = 0;

  uint32_t RunAndOpen(const std::string& file, const std::string& parameters, int32_t mode) override {
    runs.push_back(file + "|" + parameters + "|" + std::to_string(mode));
    return exitCode;
  }
  IValueDisplay& Values() override { return *this; }
  bool HasObject(std::string_view) override { return true; }
  void ShowValue(std::string_view name, std::string_view text) override {
    shown.push_back(std::string(name) + "=" + std::string(text));
  }
};

TEST(ProgramCommands, RunPublishesTheExitCodeAndRepaintsTheWindow) {
  CExecutorFixture f;
  f.AddPage("Menu");
  CFakeProgramHost host;
  BindProgramCommands(f.executor.Commands(), host);
  host.exitCode = 7;
  f.host.evaluator.SetText("tool$", "<SrcDir>\\tool.exe");
  // The first argument names a variable whose text is the program. The second Run has an empty
  // program: it makes no request and leaves CBK_ReturnVal alone, so code still reads 7.
  EXPECT_TRUE(f.RunText("Run(\"tool$\",\"WAIT /s\")\nRun(\"\",\"ignored\")\ncode=CBK_ReturnVal"));
  // At this level the macro is not expanded and WAIT is still part of the parameters.
  EXPECT_EQ(host.runs, std::vector<std::string>{"<SrcDir>\\tool.exe|WAIT /s|1"});
  EXPECT_EQ(host.shown, std::vector<std::string>{"CBK_ReturnVal=7"});
  EXPECT_EQ(f.Variables("code=7"), "code=7");
  // One entry for two Run lines: the empty one does not repaint.
  EXPECT_EQ(f.host.log, std::vector<std::string>{"invalidate all"});
}

}  // namespace
}  // namespace pictorun::testing
