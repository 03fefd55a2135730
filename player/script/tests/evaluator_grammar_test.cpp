// Numeric expressions: precedence, numbers, the grammar's quirks and the first
// error of each evaluation with its location.

#include <gtest/gtest.h>

#include <cmath>

#include "player/script/evaluator.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun {
namespace {

// One expression with its expected value and first error. Even a failing expression has a defined
// value, because evaluation goes on after an error.
struct NumericCase {
  const char* expression;
  double value;
  const char* errorText;  // empty: no error
  const char* errorLocation;
};

class EvaluatorGrammarTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(EvaluatorGrammarTest, StatementValueAndFirstError) {
  const NumericCase& c = GetParam();
  CEvaluator evaluator(testing::FixedRandom());
  double value = evaluator.EvaluateStatement(c.expression);
  // The comparison is exact, without a tolerance, so a change in the order of arithmetic may show
  // up here.
  EXPECT_EQ(value, c.value) << c.expression;
  EXPECT_EQ(evaluator.ErrorReported(), c.errorText[0] != 0) << c.expression;
  EXPECT_EQ(evaluator.ErrorText(), c.errorText) << c.expression;
  EXPECT_EQ(evaluator.ErrorLocation(), c.errorLocation) << c.expression;
}

// Some results need tracing. In "2*-3" the minus belongs to the sum level, so it reads as 2*0-3 =
// -3, and "2^-1" as 2^0-1 = 0. "1E+5" has no signed exponent after a capital E here and becomes
// 1+5 = 6. A chained relation compares the earlier result: "3>2>1" is 1>1 = 0. A missing operand
// counts as -1, so "1+" gives 1-1 = 0. Overflow yields 1e301 and evaluation continues with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluatorGrammarTest,
    ::testing::Values(
        // Precedence and associativity.
        NumericCase{"2+3*4", 14, "", ""}, NumericCase{"(2+3)*4", 20, "", ""},
        NumericCase{"10-4-3", 3, "", ""}, NumericCase{"2*3^2", 18, "", ""},
        NumericCase{"1<2<3", 1, "", ""}, NumericCase{"3>2>1", 0, "", ""},
        NumericCase{"1+1=2&3", 1, "", ""},
        // A second "^" ends the expression; exponents count whole steps.
        NumericCase{"2^3^2", 8, "", ""}, NumericCase{"2^2.5", 4, "", ""},
        NumericCase{"2^0", 1, "", ""}, NumericCase{"2^-1", 0, "", ""},
        NumericCase{"1^1e300", 1, "", ""},
        // Leading minus is subtraction from 0 at the sum level.
        NumericCase{"-2^2", -4, "", ""}, NumericCase{"2*-3", -3, "", ""},
        NumericCase{"-1&255", 255, "", ""},
        // Bitwise operators on truncated integers.
        NumericCase{"3&5", 1, "", ""}, NumericCase{"3|4", 7, "", ""},
        NumericCase{"7.9&7.9", 7, "", ""},
        // Relations, including the two-character forms.
        NumericCase{"3=<3", 1, "", ""}, NumericCase{"3=>4", 0, "", ""},
        NumericCase{"2<>3", 1, "", ""}, NumericCase{"2><2", 0, "", ""},
        NumericCase{"2==2", 1, "", ""}, NumericCase{"5<<3", 5, "", ""},
        NumericCase{"5>>9", 5, "", ""},
        // Numbers.
        NumericCase{"1E+5", 6, "", ""}, NumericCase{"1.5D3", 1500, "", ""},
        NumericCase{"2.5e-3", 0.0025, "", ""}, NumericCase{"1 2", 12, "", ""},
        NumericCase{"1.2.3", 1.2, "", ""}, NumericCase{"1E", 1, "", ""},
        NumericCase{"  7  ", 7, "", ""}, NumericCase{"7/0", 0, "", ""},
        // Names.
        NumericCase{"TRUE+TRUE", 2, "", ""}, NumericCase{"FALSE", 0, "", ""},
        NumericCase{"nothing", 0, "", ""}, NumericCase{"sin(3)", 0, "", ""},
        NumericCase{"true", 0, "", ""},
        // Errors: only the first counts, with the text read so far.
        NumericCase{"", -1, "Syntax Error ", " ?????"},
        NumericCase{"(", -1, "Syntax Error ", "( ?????"},
        NumericCase{"1+", 0, "Syntax Error ", "1+ ?????"},
        NumericCase{".5", -1, "Syntax Error ", ". ?????"},
        NumericCase{"(2+3", 5, "Unmatched braces '()'  Expected ')'", "(2+3 ?????"},
        NumericCase{"2+3)", 5, "Unmatched braces '()'  : You have more ')' braces than '('", "2+3) ?????"},
        NumericCase{"x[2", 0, "Unmatched braces '()'  Expected ']'", "x[2 ?????"},
        NumericCase{"3x", 3, "Syntax Error - Operand missing ", "3x ?????"},
        NumericCase{"12dogs", 12, "Syntax Error - Operand missing ", "12do ?????"},
        NumericCase{"(1)(2)", 1, "Syntax Error - Operand missing ", "(1)( ?????"},
        NumericCase{"(1)2", 1, "", ""},
        NumericCase{"1e999", 1e301, "Overflow  ", "1e999 ?????"},
        NumericCase{"1e200*1e200+1", 1e301 + 1, "Overflow  ", "1e200*1e200+ ?????"},
        NumericCase{"(3+4", 7, "Unmatched braces '()'  Expected ')'", "(3+4 ?????"},
        NumericCase{"1e999+(2", 1e301 + 2, "Overflow  ", "1e999+ ?????"},
        NumericCase{"a$", 0, " Using String variable in the wrong place \nor as a part of non-string expression..",
                    "a$ ?????"},
        NumericCase{"a$+1", 1, " String on wrong place \nor using string in non-string expression.", "a$+ ?????"},
        NumericCase{"a$[1+1]*2+1", 1, " String on wrong place \nor using string in non-string expression.",
                    "a$[1+1]* ?????"},
        NumericCase{"len(abc", 0, " Expecting )", "len(abc ?????"},
        NumericCase{"pos(a$)", 0, " Wrong number of parameters.", "pos(a$) ?????"},
        NumericCase{"val('1'", 1, " Expecting: ')'", "val('1' ?????"}));

TEST(EvaluatorStatementTest, AssignmentTakesEverythingToItsRight) {
  CEvaluator evaluator(testing::FixedRandom());
  // The right side of the first "=" is itself an assignment, so b gets 3 and passes the value on
  // to a.
  EXPECT_EQ(evaluator.EvaluateStatement("a=b=3"), 3);
  EXPECT_EQ(evaluator.GetNumber("a"), 3);
  EXPECT_EQ(evaluator.GetNumber("b"), 3);
  EXPECT_EQ(evaluator.EvaluateStatement("x=5+1"), 6);
  EXPECT_EQ(evaluator.GetNumber("x"), 6);
  // Spaces inside a name are dropped, so "pos x" is the variable posx. It is unset and reads as 0,
  // hence 0*2 = 0, and reading it raises no error.
  EXPECT_EQ(evaluator.EvaluateStatement("pos x = pos x * 2"), 0);
  EXPECT_EQ(evaluator.GetNumber("posx"), 0);
  EXPECT_FALSE(evaluator.ErrorReported());
}

TEST(EvaluatorStatementTest, ConditionComparesWhereStatementAssigns) {
  CEvaluator evaluator(testing::FixedRandom());
  // An unset x reads as 0, which differs from 5. The next check makes sure that the comparison did
  // not create the variable.
  EXPECT_EQ(evaluator.EvaluateCondition("x=5"), 0);
  EXPECT_FALSE(evaluator.GetNumber("x").has_value());
  EXPECT_EQ(evaluator.EvaluateStatement("x=5"), 5);
  // The same text as in the line before, but in the other mode. The mode is part of what the text
  // means, so a program prepared for one must not be reused for the other.
  EXPECT_EQ(evaluator.EvaluateCondition("x=5"), 1);
  EXPECT_EQ(evaluator.EvaluateCondition("x=5 & x<6"), 1);
}

TEST(EvaluatorStatementTest, ArrayElementsUseTruncatedIndexKeys) {
  CEvaluator evaluator(testing::FixedRandom());
  evaluator.EvaluateStatement("i=2");
  // The index i+0.9 is 2.9 and is cut to 2, so the element is stored under the plain key v[2].
  evaluator.EvaluateStatement("v[i+0.9]=7");
  // Truncation goes towards zero: -1.5 becomes -1, not -2. Negative indexes are ordinary keys.
  evaluator.EvaluateStatement("v[-1.5]=4");
  EXPECT_EQ(evaluator.GetNumber("v[2]"), 7);
  EXPECT_EQ(evaluator.GetNumber("v[-1]"), 4);
  EXPECT_EQ(evaluator.EvaluateStatement("v[2]+v[-1]"), 11);
  // An index beyond 32 bits becomes the integer-indefinite value, not a huge key.
  evaluator.EvaluateStatement("v[1e300]=1");
  EXPECT_EQ(evaluator.GetNumber("v[-2147483648]"), 1);
}

TEST(EvaluatorStatementTest, HostileInputEndsWithAnError) {
  CEvaluator evaluator(testing::FixedRandom());
  // 5000 open parentheses must end in a reported error instead of using up the call stack.
  std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
  evaluator.EvaluateStatement(deep);
  EXPECT_EQ(evaluator.ErrorText(), "Syntax Error ");
  std::string chain;
  // Each "a=" nests one more assignment to its right, so a long chain needs a depth limit just as
  // parentheses do. The evaluator has to stay usable afterwards.
  for (int i = 0; i < 5000; ++i) chain += "a=";
  evaluator.EvaluateStatement(chain + "1");
  EXPECT_TRUE(evaluator.ErrorReported());
  // A huge exponent does not stall the player.
  EXPECT_EQ(evaluator.EvaluateStatement("1.0000001^1e15"), 1e301);
  // The exponent is even, so the result is 1. The sign must come out right although 1e15 steps
  // cannot be carried out one by one.
  EXPECT_EQ(evaluator.EvaluateStatement("(0-1)^1e15"), 1);
}

TEST(EvaluatorStatementTest, CachedProgramsBehaveLikeFreshOnes) {
  CEvaluator evaluator(testing::FixedRandom());
  for (int i = 1; i <= 3; ++i) {
    // An unset n starts as 0, so the three passes give 1, 2 and 3. Later passes repeat the same
    // text, and a reused program must read the current n, not an old result.
    EXPECT_EQ(evaluator.EvaluateStatement("n=n+1"), i);
    // The missing ")" still yields the value of n, and the error has to be reported again on each
    // pass, also when the text has been seen before.
    EXPECT_EQ(evaluator.EvaluateStatement("(n"), i);
    EXPECT_EQ(evaluator.ErrorText(), "Unmatched braces '()'  Expected ')'");
  }
  EXPECT_EQ(evaluator.EvaluateStatement("n"), 3);
  // A new evaluation clears the error left by the one before it.
  EXPECT_FALSE(evaluator.ErrorReported());
}

// Programs remember where their variables were found; a program run on another
// store, where the same names sit elsewhere, must still find them by name.
TEST(EvaluatorStatementTest, PreparedProgramsFindVariablesInAnyStore) {
  CEvaluator first(testing::FixedRandom());
  CEvaluator second(testing::FixedRandom());
  // Prepared before any variable exists, so there is no location to remember yet.
  auto program = first.Prepare("y=x+1", EvaluationMode::kStatement);
  auto text = first.Prepare("t$=s$+'!'", EvaluationMode::kStatement);
  first.SetNumber("x", 1);
  first.SetText("s$", "a");
  // The second store is filled in another order: z comes first and x last, whereas x is the first
  // number in the other store. A remembered position would therefore point at the wrong variable.
  second.SetNumber("z", 7);
  second.SetText("q$", "b");
  second.SetText("s$", "c");
  second.SetNumber("x", 10);
  // The runs alternate between the stores. From the second run on, the program may carry locations
  // that it learned from the other store.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(first.EvaluateProgram(program), 2);
    EXPECT_EQ(second.EvaluateProgram(program), 11);
    first.EvaluateProgram(text);
    second.EvaluateProgram(text);
  }
  EXPECT_EQ(first.GetText("t$"), "a!");
  EXPECT_EQ(second.GetText("t$"), "c!");
  // A write to y through a stale location could have landed on z, so z must still hold its own
  // value.
  EXPECT_EQ(second.GetNumber("z"), 7);
  // The prepared program carries its mode, which EvaluateProgram relies on because it is given no
  // mode.
  EXPECT_EQ(first.Prepare("(y", EvaluationMode::kCondition)->mode, EvaluationMode::kCondition);
}

// A store replaced by another, copied or moved in, holds the names elsewhere;
// the slots a program remembered from the old content must not be used.
TEST(EvaluatorStatementTest, ReplacedStoresAreSearchedByName) {
  CEvaluator evaluator(testing::FixedRandom());
  auto program = evaluator.Prepare("y=x+1", EvaluationMode::kStatement);
  evaluator.SetNumber("x", 1);
  // This run lets the program learn where x and y are before the content is replaced.
  EXPECT_EQ(evaluator.EvaluateProgram(program), 2);
  CVariableStore other;
  // y is set before x, the reverse of the first store, so the old locations no longer fit.
  other.SetNumber("y", 5);
  other.SetNumber("x", 20);
  evaluator.Variables() = other;
  EXPECT_EQ(evaluator.EvaluateProgram(program), 21);
  // The assignment was a copy: the run wrote 21 to y in the evaluator's store, and the source
  // keeps its 5.
  EXPECT_EQ(other.GetNumber("y"), 5);
  CVariableStore moved;
  // This store has no y at all. The program must create it again, giving 300+1 = 301, instead of
  // writing to the place it remembers.
  moved.SetNumber("x", 300);
  evaluator.Variables() = std::move(moved);
  EXPECT_EQ(evaluator.EvaluateProgram(program), 301);
  EXPECT_EQ(evaluator.GetNumber("y"), 301);
}

// Expressions that hold more numbers at once than the fast numeric stack
// takes run on the general path with the same results and errors.
TEST(EvaluatorStatementTest, DeepNumericExpressionsEvaluateAlike) {
  CEvaluator evaluator(testing::FixedRandom());
  for (int levels : {8, 60}) {
    std::string sum;
    // Builds "1+(1+(...x=1e999...))". Each level keeps its 1 waiting while the parentheses inside
    // it are evaluated, so the depth sets how many numbers are held at once.
    for (int i = 0; i < levels; ++i) sum += "1+(";
    sum += "x=1e999";
    sum += std::string(size_t(levels), ')');
    // At the size of 1e301 a double cannot hold the added levels, so the sum rounds back to 1e301.
    // The check shows that the overflow value passes through all levels, not that the ones were
    // counted.
    EXPECT_EQ(evaluator.EvaluateStatement(sum), levels + 1e301) << levels;
    EXPECT_EQ(evaluator.GetNumber("x"), 1e301);
    EXPECT_EQ(evaluator.ErrorText(), "Overflow  ");
  }
}

}  // namespace
}  // namespace pictorun
