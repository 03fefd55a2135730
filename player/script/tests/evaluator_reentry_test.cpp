// A built-in whose player evaluates an object reference's index in the same
// evaluator leaves the evaluator reading the index text: the outer expression
// goes on from where that evaluation stopped.

#include <gtest/gtest.h>

#include "player/script/evaluator.h"
#include "player/script/evaluator_text.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun {
namespace {

// Resolves references as the player does: the text between the first "[" and
// the last "]" is evaluated in the same evaluator and replaced by its value.
class CIndexingHost : public testing::CFakeHost {
 public:
  CEvaluator* evaluator = nullptr;

  std::optional<double> ObjectValue(std::string_view reference, ObjectQuery query) override {
    std::string name(reference);
    size_t open = name.find('[');
    size_t close = name.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
      double index = evaluator->EvaluateStatement(name.substr(open + 1, close - open - 1));
      name = name.substr(0, open) + std::to_string(TruncateToInt32(index));
    }
    return CFakeHost::ObjectValue(name, query);
  }
};

class EvaluatorReentryTest : public ::testing::Test {
 protected:
  EvaluatorReentryTest() : evaluator(testing::FixedRandom()) {
    host.evaluator = &evaluator;
    evaluator.SetHost(&host);
    host.objects["B2"] = {{ObjectQuery::kVisible, 1}, {ObjectQuery::kLeft, 50}};
    host.objects["B1"] = {{ObjectQuery::kLeft, 50}};
    evaluator.SetNumber("i", 2);
  }
  CIndexingHost host;
  CEvaluator evaluator;
};

TEST_F(EvaluatorReentryTest, TheRestOfTheExpressionIsNotRead) {
  EXPECT_EQ(evaluator.EvaluateCondition("isvisible(B[i+1])=1"), -1);
  EXPECT_EQ(evaluator.EvaluateStatement("x=objectx(B[i])+10"), 50);
  EXPECT_EQ(evaluator.GetNumber("x"), 50);
  EXPECT_EQ(evaluator.EvaluateStatement("10+objectx(B[i])"), 60);
  EXPECT_FALSE(evaluator.ErrorReported());
  // Without an index nothing is evaluated, and the whole expression counts.
  host.objects["Plain"] = {{ObjectQuery::kLeft, 7}};
  EXPECT_EQ(evaluator.EvaluateStatement("objectx(Plain)+10"), 17);
}

TEST_F(EvaluatorReentryTest, ReadingGoesOnInTheIndexText) {
  evaluator.SetText("ref$", "B[1)*3]");
  // The index 1)*3 stops at ")"; the outer parenthesis takes that ")" and the
  // outer term multiplies by the 3 left in the index text.
  EXPECT_EQ(evaluator.EvaluateStatement("w=(objectx(ref$)+100)"), 150);
  EXPECT_EQ(evaluator.GetNumber("w"), 150);
  EXPECT_EQ(evaluator.ErrorText(), "Unmatched braces '()'  : You have more ')' braces than '('");
  EXPECT_EQ(evaluator.ErrorLocation(), "1) ?????");
}

TEST_F(EvaluatorReentryTest, LaterErrorsPointIntoTheIndexText) {
  EXPECT_EQ(evaluator.EvaluateStatement("(objectx(B[i])"), 50);
  EXPECT_EQ(evaluator.ErrorText(), "Unmatched braces '()'  Expected ')'");
  EXPECT_EQ(evaluator.ErrorLocation(), "i ?????");
}

TEST_F(EvaluatorReentryTest, AReferenceThatIndexesItselfEnds) {
  evaluator.SetText("ref$", "B[objectx(ref$)]");
  EXPECT_EQ(evaluator.EvaluateStatement("objectx(ref$)"), 0);
  EXPECT_EQ(evaluator.ErrorText(), "Syntax Error ");
}

}  // namespace
}  // namespace pictorun
