// Text expressions: literals and their escapes, concatenation, text variables
// and comparisons, built-in values, path macros and the type-mixing error.

#include <gtest/gtest.h>

#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun {
namespace {

// Each test gets a new evaluator with path macros set, so no variable passes from one test to
// another. The random generator is the one shared static object.
class EvaluatorTextTest : public ::testing::Test {
 protected:
  EvaluatorTextTest() : evaluator(testing::FixedRandom()) { evaluator.SetPathMacros(macros); }

  // Runs a$=<text> and returns what a$ holds.
  std::string Assign(const std::string& text) {
    // A text assignment returns 1 as its numeric value, even when the text has an error.
    EXPECT_EQ(evaluator.EvaluateStatement("a$=" + text), 1) << text;
    // "<absent>" separates a variable that was never set from one that holds empty text.
    return evaluator.GetText("a$").value_or("<absent>");
  }

  // Declared before the evaluator, so it exists before the constructor body hands it over and
  // outlives the evaluator on destruction.
  testing::CFakeMacros macros;
  CEvaluator evaluator;
};

TEST_F(EvaluatorTextTest, AssignmentsOfLiteralsAndConcatenations) {
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"'hello world'", "hello world"},
      {"'it\\'s'", "it's"},
      {"'a\\\\'", "a\\"},
      {"'x' + 'y'+'z'", "xyz"},
      {"missing$", ""},
      {"'<SrcDir>\\Flash.swf'", "C:\\Show\\Flash.swf"},
      {"<SrcDir>", "C:\\Show\\"},
      {"< Src Dir >+'x'", "C:\\Show\\x"},
      {"len('abc')", "len"},
      {"CBK_Nothing", ""},
  };
  // The macro adds a separator unless the text after it begins with one, so "<SrcDir>" alone ends
  // in a backslash while "<SrcDir>\Flash.swf" gets no second one. Spaces inside the angle brackets
  // do not matter.
  for (const Case& c : cases) {
    EXPECT_EQ(Assign(c.text), c.value) << c.text;
    EXPECT_FALSE(evaluator.ErrorReported()) << c.text << ": " << evaluator.ErrorText();
    // The evaluator also keeps the text of the last evaluation, apart from the variable it was
    // assigned to.
    EXPECT_EQ(evaluator.LastTextResult(), c.value) << c.text;
  }
}

TEST_F(EvaluatorTextTest, TextErrorsKeepTheAssignment) {
  struct Case {
    const char* text;
    const char* value;
    const char* error;
    const char* location;
  } cases[] = {
      {"'open", "", " Missing ' on the end of constant string.", "a$='open ?????"},
      // A single backslash before the closing quote escapes it.
      {"'C:\\dir\\'", "", " Missing ' on the end of constant string.", "a$='C:\\dir\\' ?????"},
      {"<SrcDir", "", " Expecting >", "a$=<SrcDir ?????"},
      {"\"abc\"", "\"abc\"",
       " Error:You are trying to mix string and non-string variables.\nTo convert a numeric variable to the "
       "string use CHAR(variable)\nTo assign a constant string use: string$='abcdef' not string$=\"abcdef\"",
       "a$=\"abc\" ?????"},
      {"5", "", nullptr, "a$=5 ?????"},
  };
  // a$ is written in each case, mostly with empty text, so after an error it must not keep the
  // value of the case before.
  for (const Case& c : cases) {
    EXPECT_EQ(Assign(c.text), c.value) << c.text;
    // A null error leaves the message unchecked; for the text "5" only the location is compared.
    if (c.error) {
      EXPECT_EQ(evaluator.ErrorText(), c.error) << c.text;
    }
    EXPECT_EQ(evaluator.ErrorLocation(), c.location) << c.text;
  }
}

TEST_F(EvaluatorTextTest, IndexedTextVariables) {
  evaluator.EvaluateStatement("i=2");
  // In a script the index follows the "$", but the stored key has it before: name$[i+1] with i = 2
  // is kept as name[3]$.
  evaluator.EvaluateStatement("name$[i+1]='third'");
  EXPECT_EQ(evaluator.GetText("name[3]$"), "third");
  EXPECT_EQ(Assign("name$[i+1]+'!'"), "third!");
}

TEST_F(EvaluatorTextTest, BuiltinValuesReadByName) {
  evaluator.SetText("CBK_PageName", "Intro");
  // A built-in value stored as a number can be read in a text expression; it is formatted to four
  // significant digits, so 3.14159 reads as 3.142.
  evaluator.SetNumber("CBK_ReturnVal", 3.14159);
  evaluator.SetNumber("CBK_Error", 12);
  evaluator.SetText("CBK_Marked", "");
  EXPECT_EQ(Assign("CBK_PageName"), "Intro");
  EXPECT_EQ(Assign("CBK_ReturnVal"), "3.142");
  EXPECT_EQ(Assign("CBK_Error+'!'"), "12!");
  EXPECT_EQ(Assign("CBK_Marked"), "");
}

TEST_F(EvaluatorTextTest, ConditionsCompareTexts) {
  evaluator.SetText("a$", "abc");
  // The byte 0xC8 must sort after "z", so texts are compared as unsigned bytes: 200 against 122.
  // As signed characters it would be negative and sort first.
  evaluator.SetText("hi$", "\xC8");
  evaluator.SetText("name[2]$", "two");
  // Makes name$[k] refer to the key name[2]$ set above.
  evaluator.SetNumber("k", 2);
  struct Case {
    const char* condition;
    double value;
  } cases[] = {
      {"a$='abc'", 1}, {"a$='ab'", 0},  {"a$<'abd'", 1},        {"a$>'abd'", 0},
      {"a$<>'abc'", 0}, {"a$><'x'", 1}, {"hi$>'z'", 1},          {"none$=''", 1},
      {"a$='abc' & a$<>'x'", 1},        {"a$ = 'a'+'bc'", 1},
      // Elements, whose keys are made when compared.
      {"name$[k]='two'", 1}, {"name$[k]<>'two'", 0}, {"name$[1+1]>'two'", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(evaluator.EvaluateCondition(c.condition), c.value) << c.condition;
    EXPECT_FALSE(evaluator.ErrorReported()) << c.condition;
  }
  // The conditions include a$='ab', which would have replaced the value if "=" had been taken as
  // an assignment.
  EXPECT_EQ(evaluator.GetText("a$"), "abc");
  // Only a condition may compare texts. As a statement the same comparison gives 0 and an error.
  EXPECT_EQ(evaluator.EvaluateStatement("a$<'b'"), 0);
  EXPECT_EQ(evaluator.ErrorText(), " String on wrong place \nor using string in non-string expression.");
}

TEST_F(EvaluatorTextTest, TextEntryEvaluatesATextExpression) {
  evaluator.SetText("n$", "Ann");
  EXPECT_EQ(evaluator.EvaluateText("'Hi '+n$"), "Hi Ann");
  EXPECT_FALSE(evaluator.ErrorReported());
}

TEST_F(EvaluatorTextTest, OverlongConcatenationBecomesEmpty) {
  // One character more than half the limit: a single copy fits, but two together exceed the limit.
  evaluator.SetText("big$", std::string(kMaxTextLength / 2 + 1, 'x'));
  EXPECT_EQ(Assign("big$+big$"), "");
  EXPECT_EQ(Assign("big$+'y'").size(), kMaxTextLength / 2 + 2);
  // Pieces are joined from left to right. The first two are too long and leave empty text, to
  // which "y" is then added, so the result is "y" and not empty.
  EXPECT_EQ(Assign("big$+big$+'y'"), "y");
}

}  // namespace
}  // namespace pictorun
