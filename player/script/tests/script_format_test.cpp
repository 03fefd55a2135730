/*
 * Formats line records as script text and compiles that text again to see whether the record
 * survives. One test takes records that have an exact script form, another takes records that no
 * script line can express, and the last takes a whole compiled script with failed lines in it. The
 * compiler has no message sink, so only its results and records are compared.
 */
#include "player/script/script_format.h"

#include <gtest/gtest.h>

#include <string>

#include "player/script/script_compiler.h"
#include "player/script/tests/fake_expression_checker.h"

namespace pictorun {
namespace {

// The count of 0 suits statements and block lines. Command lines must pass their own count,
// because the formatter prints that many arguments whatever the texts hold.
CScriptLine Line(int32_t opcode, std::string object, std::string argument, std::string limit = "",
                 int32_t argumentCount = 0) {
  CScriptLine line;
  line.opcode = opcode;
  line.objectText = std::move(object);
  line.argumentText = std::move(argument);
  line.limitText = std::move(limit);
  line.argumentCount = argumentCount;
  return line;
}

struct FormatCase {
  CScriptLine line;
  const char* text;
};

class ScriptFormatTest : public ::testing::Test {
 protected:
  CFakeExpressionChecker checker;
  CScriptCompiler compiler{checker, nullptr};
};

// The start "x To" needs the tab: in "For x To To 5" the first " To " would split the line into
// "x" and "To 5". The tab hides that one and is trimmed when the line is read.
TEST_F(ScriptFormatTest, TextCompilesBackToTheSameLine) {
  const FormatCase cases[] = {
      {Line(99, "", "posx=posx+movx"), "posx=posx+movx"},
      {Line(99, "", "TotalFrm=VAL(TotalFrm$)-1"), "TotalFrm=VAL(TotalFrm$)-1"},
      {Line(200, "", "**Out of screen"), "**Out of screen"},
      {Line(200, "", "** Error Foo()"), "** Error Foo()"},
      {Line(100, "", "i=1"), "If (i=1) Then"},
      {Line(100, "", " (a) or (b) "), "If ( (a) or (b) ) Then"},
      {Line(100, "", ""), "If () Then"},
      {Line(101, "", ""), "End"},
      {Line(104, "", ""), "Else"},
      {Line(102, "", "i=1", "5"), "For i=1 To 5"},
      {Line(102, "", "i=1", "INFINITY"), "For i=1 To INFINITY"},
      {Line(102, "", "i=1", "5 To 6"), "For i=1 To 5 To 6"},
      {Line(102, "", "x To", "5"), "For x To\t To 5"},
      {Line(103, "", "i"), "Next i"},
      {Line(103, "", ""), "Next"},
      {Line(0, "Logo", "", "", 1), "Hide(\"Logo\")"},
      {Line(7, "", "", "", 0), "FirstPage()"},
      {Line(9, "", "", "", 0), "NextPage()"},
      {Line(82, "MoveWindow", "posx,posy", "", 2), "SysCommand(\"MoveWindow\",\"posx,posy\")"},
      {Line(211, "Flash", "TOTALFRAMES,TotalFrm$", "", 2), "FlashGetProp(\"Flash\",\"TOTALFRAMES,TotalFrm$\")"},
      {Line(30, " a b ", "say \"hi\"", "", 2), "Message(\" a b \",\"say \"hi\"\")"},
      {Line(11, "x=1", "", "", 1), "Page(\"x=1\")"},
      {Line(13, "", "", "", 2), "WavePlay(\"\",\"\")"},
  };
  for (const FormatCase& c : cases) {
    std::string text = FormatScriptLine(c.line);
    EXPECT_EQ(text, c.text);
    CScriptLine back;
    EXPECT_TRUE(compiler.Parse(back, text)) << text;
    EXPECT_TRUE(back.SameStoredFields(c.line)) << text;
  }
}

// The reverse check: Hide("a","b") is printed from a count of 2 but reads back with 1 argument, so
// the records differ.
TEST_F(ScriptFormatTest, LinesTheLanguageCannotSayAreStillShown) {
  const FormatCase cases[] = {
      {Line(239, "a", "b"), "<opcode 239>"},
      {Line(105, "", ""), "<opcode 105>"},
      {Line(-1, "", ""), "<opcode -1>"},
      // The stored argument count decides how many arguments show.
      {Line(0, "a", "b", "", 2), "Hide(\"a\",\"b\")"},
      {Line(30, "a", "b", "", 0), "Message()"},
  };
  for (const FormatCase& c : cases) {
    std::string text = FormatScriptLine(c.line);
    EXPECT_EQ(text, c.text);
    CScriptLine back;
    // The result is ignored because some of these texts do not parse at all; only the difference
    // in the record counts.
    compiler.Parse(back, text);
    EXPECT_FALSE(back.SameStoredFields(c.line)) << text;
  }
}

// The first compile fails on "x=bad" and "Foo", which become comments. The second therefore
// succeeds, and "If (a[i]=1)" returns with its "Then" added.
TEST_F(ScriptFormatTest, CompiledScriptSurvivesFormatting) {
  checker.badStatements["x=bad"] = {"Syntax Error ", "x ?????"};
  const char* text =
      "For i=1 To 10\r\n  If (a[i]=1)\r\nMessage(\"Title\",\"Value: \"+a$)\r\nElse\r\nx=bad\r\nEnd\r\n"
      "Next i\r\n*done\r\nFoo(\"x\")\r\nPauseTTS(\"ignored\")";
  CScript first;
  compiler.Compile(first, text);
  std::string again;
  // The formatter adds no line end, and the compiler cuts only at this pair.
  for (const CScriptLine& line : first.lines) again += FormatScriptLine(line) + "\r\n";
  CScript second;
  EXPECT_TRUE(compiler.Compile(second, again)) << again;
  // Must stop the test on a mismatch, as the loop indexes both scripts by the first one's size.
  ASSERT_EQ(second.lines.size(), first.lines.size());
  for (size_t i = 0; i < first.lines.size(); ++i)
    EXPECT_TRUE(second.lines[i].SameStoredFields(first.lines[i])) << FormatScriptLine(first.lines[i]);
}

}  // namespace
}  // namespace pictorun
