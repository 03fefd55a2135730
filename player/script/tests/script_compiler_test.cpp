/*
 * Runs script text through the compiler with a fake expression checker that fails only chosen
 * texts, then compares the line records and the messages. Parse handles one line and either shows
 * a fault itself or leaves it in the line's errorText. Compile cuts a whole text into lines, shows
 * the faults left in errorText together with the line's text, and checks that blocks balance. The
 * fixture gathers the shown messages in one list, so loops over failing cases must clear it before
 * each case.
 */
#include "player/script/script_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/script/tests/fake_expression_checker.h"

namespace pictorun {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Messages are compared character for character, including line breaks and odd spacing, so a
// change of wording in the compiler has to be repeated here.
const std::string kExpectingTo = "Expecting 'To'\nFormat is (example): For i=1 To 5";
const std::string kForFormat = "Incorrect command format\nFormat is (example): For i=1 To 5";
const std::string kIfNoLeft = "If command - missing left bracket.\nFormat is (example): If (i=1) Then";
const std::string kIfNoRight = "If command - missing right bracket.\nFormat is (example): If (i=1) Then";
const std::string kIfFormat = "Incorrect command format\nFormat is (example): If (i=1) Then";
// This group is left in errorText by Parse; Compile adds a line break and the line's own text
// before showing it.
const std::string kNoFirstQuote = "Missing ' \" ' before first argument: Command(\"Object\"...";
const std::string kNoSecondQuote = "Missing ' \" ' after the first argument: Command(\"Object\"...";
const std::string kNoSecondArgument = "This command needs another argument\n Command(\"ObjName\",\"Argument\")";
// The balance messages belong to the whole script, so they carry no line text.
const std::string kMoreEnd = "Expected 'If' \nYou have more 'End' than 'If' commands.";
const std::string kMoreIf = "Expected 'End' \nYou have more 'If' than 'End' commands.";
const std::string kMoreNext = "Expected 'For' \nYou have more 'Next' than 'For' commands.";
const std::string kMoreFor = "Expected 'Next' \nYou have more 'For' than 'Next' commands.";

class ScriptCompilerTest : public ::testing::Test {
 protected:
  // Each key must equal the exact text handed to the checker. The two strings of an entry are
  // shown joined by a line break.
  ScriptCompilerTest() {
    checker.badStatements["x=bad"] = {" Expecting )", "x=bad ?????"};
    checker.badStatements["i=bad"] = {"Syntax Error ", "i=bad ?????"};
    checker.badStatements["badlimit"] = {"Overflow ", "badlimit ?????"};
    // A lower case "for" is no keyword, so the entire line reaches the checker as a statement.
    checker.badStatements["for i=1 To 5"] = {"Syntax Error - Operand missing ", "for i=1 ?????"};
    // The key is the condition without its brackets, although the reported text still has the
    // closing one.
    checker.badConditions["bad"] = {"Unmatched braces '()' ", "bad) ?????"};
  }

  CFakeExpressionChecker checker;
  std::vector<std::string> shown;
  // The compiler is built before the constructor body fills the checker's tables, so it has to
  // work with this very checker and not a copy.
  CScriptCompiler compiler{checker, [this](const std::string& m) { shown.push_back(m); }};
};

struct LineCase {
  const char* text;
  int32_t opcode;
  const char* object;
  const char* argument;
  const char* limit;
  int32_t argumentCount;
};

// "For" splits at the first " To ", so "For i=1 To 5 To 6" has the limit "5 To 6". The second
// argument runs to the last quote of the line, which lets it contain quotes: Message("a","b","c")
// gives b","c. Arguments that a command does not take are dropped without a fault, so HIDE with
// two still counts one. "If x=1" has no brackets and becomes a plain statement, while "If )x(
// Then" is accepted with an empty condition.
TEST_F(ScriptCompilerTest, ParsesEachKindOfLine) {
  const LineCase cases[] = {
      {"posx=posx+movx", 99, "", "posx=posx+movx", "", 0},
      {"  x = y(1)\t", 99, "", "x = y(1)", "", 0},
      {"If x=1", 99, "", "If x=1", "", 0},
      {"**Out of screen", 200, "", "**Out of screen", "", 0},
      {"* Hide(\"x\")", 200, "", "* Hide(\"x\")", "", 0},
      {"end", 101, "", "", "", 0},
      {"END", 101, "", "", "", 0},
      {"Else", 104, "", "", "", 0},
      {"For i=1 To 5", 102, "", "i=1", "5", 0},
      {"For   i = 1   To   Infinity ", 102, "", "i = 1", "Infinity", 0},
      {"For i=1 To 5 To 6", 102, "", "i=1", "5 To 6", 0},
      {"Next i", 103, "", "i", "", 0},
      {"Nexti", 103, "", "i", "", 0},
      {"Next", 103, "", "", "", 0},
      {"If (i=1) Then", 100, "", "i=1", "", 0},
      {"If (i=1)", 100, "", "i=1", "", 0},
      {"iF (a=(b+1)) Then", 100, "", "a=(b+1)", "", 0},
      {"If )x( Then", 100, "", "", "", 0},
      {"SysCommand(\"MoveWindow\",\"posx,posy\")", 82, "MoveWindow", "posx,posy", "", 2},
      {"ScriptTimer(\"Script1\",\"50\")", 36, "Script1", "50", "", 2},
      {"hide(\"Logo\")", 0, "Logo", "", "", 1},
      {"HIDE(\"Logo\",\"extra\")", 0, "Logo", "", "", 1},
      {"NextPage()", 9, "", "", "", 0},
      {"NextPage(\"ignored\")", 9, "", "", "", 0},
      {"WavePlay(\"a.wav\",\"1\")", 13, "a.wav", "1", "", 2},
      {"Page(\"x=1\")", 11, "x=1", "", "", 1},
      {"Message(\"a\",\"say \"hi\" now\")", 30, "a", "say \"hi\" now", "", 2},
      {"Message(\"a\",\"b\",\"c\")", 30, "a", "b\",\"c", "", 2},
      {"Message(\"a\" anything ; \"b\")", 30, "a", "b", "", 2},
      {"Message(\"\",\"\")", 30, "", "", "", 2},
  };
  for (const LineCase& c : cases) {
    CScriptLine line;
    line.furtherInt1 = 7;  // a reused record starts afresh
    EXPECT_TRUE(compiler.Parse(line, c.text)) << c.text;
    // Starts from a default record, so only the fields listed in the case differ from it.
    CScriptLine expected;
    expected.opcode = c.opcode;
    expected.objectText = c.object;
    expected.argumentText = c.argument;
    expected.limitText = c.limit;
    expected.argumentCount = c.argumentCount;
    EXPECT_TRUE(line.SameStoredFields(expected))
        << c.text << " -> " << line.opcode << " [" << line.objectText << "] [" << line.argumentText << "] ["
        << line.limitText << "] " << line.argumentCount;
  }
  // Checked once after the loop: none of the accepted lines may have shown a message.
  EXPECT_THAT(shown, IsEmpty());
}

// A case sets at most one of the two messages; a blank line fails with neither.
struct FailureCase {
  const char* text;
  int32_t opcode;       // what the line was taken for
  const char* shown;    // message Parse shows itself, or ""
  const char* errorText;  // message left for the caller, or ""
};

// The opcode is set even when parsing fails, so a caller can see what kind of line was meant. "To"
// needs its exact case: "to" counts as missing, whereas "To5" is found but malformed. A missing
// "Then" matters only when the condition fails: "If (i=1)" parses, but "If (bad)" gets the format
// message in place of the checker's.
TEST_F(ScriptCompilerTest, ReportsEachFault) {
  const FailureCase cases[] = {
      {"   ", 0, "", ""},
      {"For i=1 5", 102, kExpectingTo.c_str(), ""},
      {"For i=1 to 5", 102, kExpectingTo.c_str(), ""},
      {"For i=1 To5", 102, kForFormat.c_str(), ""},
      {"For  To 5", 102, kForFormat.c_str(), ""},
      {"For i=bad To 5", 102, "Syntax Error \ni=bad ?????", ""},
      {"For i=1 To badlimit", 102, "Overflow \nbadlimit ?????", ""},
      {"for i=1 To 5", 99, "Syntax Error - Operand missing \nfor i=1 ?????", ""},
      {"x=bad", 99, " Expecting )\nx=bad ?????", ""},
      {"If i", 100, kIfNoLeft.c_str(), ""},
      {"If (i", 100, kIfNoRight.c_str(), ""},
      {"If (bad) Then", 100, "Unmatched braces '()' \nbad) ?????", ""},
      {"If (bad)", 100, kIfFormat.c_str(), ""},
      {"If (bad) then", 100, kIfFormat.c_str(), ""},
      {"If Then (bad)", 100, kIfFormat.c_str(), ""},
      {"Foo(\"a\")", 0, "", "Unknown function foo"},
      {"Foo Bar(1)", 0, "", "Unknown function foo bar"},
      {"NextPage", 0, "", "Unknown function "},
      {"Hide()", 0, "", kNoFirstQuote.c_str()},
      {"Hide(\"Logo)", 0, "", kNoSecondQuote.c_str()},
      {"Message(\"a\")", 30, "", kNoSecondArgument.c_str()},
      {"Message(\"a\",)", 30, "", kNoSecondArgument.c_str()},
      {"Message(\"a\",\"b)", 30, "", kNoSecondArgument.c_str()},
  };
  for (const FailureCase& c : cases) {
    shown.clear();
    CScriptLine line;
    // Parse must clear an old errorText even for faults it shows itself, or Compile could report a
    // message from an earlier line.
    line.errorText = "stale";
    EXPECT_FALSE(compiler.Parse(line, c.text)) << c.text;
    EXPECT_EQ(line.opcode, c.opcode) << c.text;
    EXPECT_EQ(line.errorText, c.errorText) << c.text;
    // A fault shown directly must appear exactly once, with no second message after it.
    if (*c.shown)
      EXPECT_THAT(shown, ElementsAre(c.shown)) << c.text;
    else
      EXPECT_THAT(shown, IsEmpty()) << c.text;
  }
}

// Both expressions are bad; only the start is reported, so the limit is not examined after a
// failure.
TEST_F(ScriptCompilerTest, ForStopsAtTheFirstBadExpression) {
  CScriptLine line;
  EXPECT_FALSE(compiler.Parse(line, "For i=bad To badlimit"));
  EXPECT_THAT(shown, ElementsAre("Syntax Error \ni=bad ?????"));
}

// Compile replaces the script's content, so the line appended beforehand is gone. Blank lines are
// skipped silently, although Parse returns false for them.
TEST_F(ScriptCompilerTest, EmptyTextGivesAnEmptyScript) {
  CScript script;
  script.Append(CScriptLine{});
  EXPECT_TRUE(compiler.Compile(script, ""));
  EXPECT_TRUE(script.Empty());
  EXPECT_TRUE(compiler.Compile(script, " \r\n\t\r\n"));
  EXPECT_TRUE(script.Empty());
  EXPECT_THAT(shown, IsEmpty());
}

// Gives opcode, object and argument separated by colons; the limit of a For line is not included.
std::vector<std::string> Texts(const CScript& script) {
  std::vector<std::string> texts;
  for (const CScriptLine& line : script.lines)
    texts.push_back(std::to_string(line.opcode) + ":" + line.objectText + ":" + line.argumentText);
  return texts;
}

// A lone line feed or carriage return stays inside the line, so b=2, c=3 and d=4 form one
// statement.
TEST_F(ScriptCompilerTest, CutsOnlyAtCarriageReturnLineFeed) {
  CScript script;
  EXPECT_TRUE(compiler.Compile(script, "  a=1  \r\n\r\nHide(\"x\")\r\nb=2\nc=3\rd=4\r\n"));
  EXPECT_THAT(Texts(script), ElementsAre("99::a=1", "0:x:", "99::b=2\nc=3\rd=4"));
}

// A failed line keeps its place and its trimmed text behind "** Error ". The leading star makes it
// a comment with opcode 200, and the good lines around it are kept although the result is false.
TEST_F(ScriptCompilerTest, FailedLinesBecomeErrorCommentsAndTheRestStays) {
  CScript script;
  EXPECT_FALSE(compiler.Compile(script, "a=1\r\n  Foo(\"x\") \r\nx=bad\r\nHide()\r\nb=2"));
  EXPECT_THAT(Texts(script), ElementsAre("99::a=1", "200::** Error Foo(\"x\")", "200::** Error x=bad",
                                         "200::** Error Hide()", "99::b=2"));
  // Each message once: the second pass reads the failed lines as comments.
  EXPECT_THAT(shown, ElementsAre("Unknown function foo\nFoo(\"x\")", " Expecting )\nx=bad ?????",
                                 kNoFirstQuote + "\nHide()"));
}

struct BalanceCase {
  const char* text;
  bool result;
  std::vector<std::string> shown;
  size_t lines;
};

// The totals are compared, If with End first and then For with Next, and one imbalance is
// reported: an open If and an open For together show only the If message. In "If (bad) Then"
// followed by "If (a)", the valid If alone is one more than the zero Ends, so the balance message
// joins the condition's.
TEST_F(ScriptCompilerTest, BalancesBlocks) {
  const BalanceCase cases[] = {
      {"If (a)\r\nFor i=1 To 2\r\nElse\r\nNext i\r\nEnd", true, {}, 5},
      {"If (a) Then\r\nx=1", false, {kMoreIf}, 2},
      {"x=1\r\nEnd", false, {kMoreEnd}, 2},
      {"For i=1 To 5", false, {kMoreFor}, 1},
      {"Next i", false, {kMoreNext}, 1},
      {"If (a)\r\nFor i=1 To 5", false, {kMoreIf}, 2},
      // A failed If or For is not counted twice: its End or Next is no fault.
      {"If (bad) Then\r\nEnd", false, {"Unmatched braces '()' \nbad) ?????"}, 2},
      {"For i=1 5\r\nNext i", false, {kExpectingTo}, 2},
      // ...but a failed If does not excuse a missing End.
      {"If (bad) Then\r\nIf (a)", false, {"Unmatched braces '()' \nbad) ?????", kMoreIf}, 2},
      {"If (a)\r\nFoo()\r\nEnd", false, {"Unknown function foo\nFoo()"}, 3},
  };
  for (const BalanceCase& c : cases) {
    shown.clear();
    CScript script;
    EXPECT_EQ(compiler.Compile(script, c.text), c.result) << c.text;
    EXPECT_EQ(shown, c.shown) << c.text;
    EXPECT_EQ(script.lines.size(), c.lines) << c.text;
  }
}

// An imbalance makes the result false but turns no line into an error comment, since no single
// line is at fault.
TEST_F(ScriptCompilerTest, UnbalancedScriptKeepsItsLines) {
  CScript script;
  EXPECT_FALSE(compiler.Compile(script, "If (i=1) Then\r\nHide(\"x\")"));
  EXPECT_THAT(Texts(script), ElementsAre("100::i=1", "0:x:"));
}

// The lines fail along both message paths, "Foo()" through errorText and "If i" directly, and
// neither may call the null function. All four lines are still stored.
TEST(ScriptCompiler, WorksWithoutAMessageSink) {
  CAcceptAllChecker checker;
  CScriptCompiler compiler(checker, nullptr);
  CScript script;
  EXPECT_FALSE(compiler.Compile(script, "Foo()\r\nIf i\r\nEnd\r\nFor"));
  EXPECT_EQ(script.lines.size(), 4u);
}

}  // namespace
}  // namespace pictorun
