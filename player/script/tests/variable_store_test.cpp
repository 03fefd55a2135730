// The variable store and ExpandArgument.

#include <gtest/gtest.h>

#include "player/script/evaluator.h"
#include "player/script/tests/evaluator_test_support.h"
#include "player/script/variable_store.h"

namespace pictorun {
namespace {

// The "$" is part of the key, so a$ and a never share a record, and a$ comes first because it was
// created first.
TEST(VariableStoreTest, NumericAndTextVariablesAreSeparateRecords) {
  CEvaluator evaluator(testing::FixedRandom());
  evaluator.EvaluateStatement("a$='x'");
  evaluator.EvaluateStatement("a=5");
  EXPECT_EQ(evaluator.GetText("a$"), "x");
  EXPECT_EQ(evaluator.GetNumber("a"), 5);
  ASSERT_EQ(evaluator.Variables().Variables().size(), 2u);
  EXPECT_EQ(evaluator.Variables().Variables()[0].name, "a$");
  // A text variable read as a number holds the string marker.
  EXPECT_EQ(evaluator.GetNumber("a$"), kStringMarker);
  EXPECT_EQ(evaluator.Variables().Find("a")->text, "");
}

// The third call finds the existing "Count" and overwrites its number in place, so there are still
// two records and the first now holds 3.
TEST(VariableStoreTest, KeysAreCaseSensitiveAndKeepCreationOrder) {
  CVariableStore store;
  store.SetNumber("Count", 1);
  store.SetNumber("count", 2);
  store.SetNumber("Count", 3);
  ASSERT_EQ(store.Variables().size(), 2u);
  EXPECT_EQ(store.Variables()[0].number, 3);
  EXPECT_EQ(store.GetNumber("count"), 2);
  EXPECT_FALSE(store.GetNumber("COUNT").has_value());
  // Setting the other field of an existing record leaves its number alone.
  store.SetText("Count", "t");
  EXPECT_EQ(store.GetNumber("Count"), 3);
}

// Before i exists, "i" is read as a number, gives 0 and selects list[0]$. With i at 2.9 the index
// is truncated to 2. "list]$" has no opening bracket, so it is looked up unchanged and not found.
TEST(VariableStoreTest, GetTextResolvesTheIndexOfAnElementKey) {
  CVariableStore store;
  store.SetText("list[2]$", "two");
  store.SetText("list[7]$", "seven");
  store.SetText("list[0]$", "zero");
  EXPECT_EQ(store.GetText("list[i]$"), "zero");
  store.SetNumber("i", 2.9);
  EXPECT_EQ(store.GetText("list[i]$"), "two");
  EXPECT_EQ(store.GetText("list[7]$"), "seven");
  EXPECT_EQ(store.GetText("list[7.5]$"), "seven");
  EXPECT_EQ(store.GetText("list[j]$"), "zero");
  EXPECT_EQ(store.GetText("list[]$"), "zero");
  EXPECT_FALSE(store.GetText("list]$").has_value());
}

class ExpandArgumentTest : public ::testing::Test {
 protected:
  ExpandArgumentTest() : evaluator(testing::FixedRandom()) {
    evaluator.SetText("name$", "Ann");
    evaluator.SetText("a[2]$", "second");
    evaluator.SetNumber("k", 1);
    evaluator.SetNumber("count", 4);
  }
  CEvaluator evaluator;
};

// "a$[k+1]" has its index calculated, 1+1, and reads a[2]$. "a$[k]" would need a[1]$, which does
// not exist, so the argument stays as written. Blanks around a name disappear only when it is
// replaced, and numeric variables such as count are left alone.
TEST_F(ExpandArgumentTest, TextVariablesAreReplacedAndEverythingElseIsKept) {
  struct Case {
    const char* argument;
    const char* expanded;
  } cases[] = {
      {"  name$  ", "Ann"},           {"  other$  ", "  other$  "}, {"a$[k+1]", "second"},
      {"a[2]$", "second"},            {"a$[k]", "a$[k]"},           {"42", "42"},
      {"count", "count"},             {"x$y]", "x$y]"},             {"", ""},
      {"a[k+1]$", "a[k+1]$"},
  };
  for (const Case& c : cases) EXPECT_EQ(evaluator.ExpandArgument(c.argument), c.expanded) << c.argument;
}

}  // namespace
}  // namespace pictorun

namespace pictorun {
namespace {

// With room for three variables, a[0] to a[2] are created and a[3] and a[4] are dropped without an
// error. A full store still updates what it has, as a[0] shows.
TEST(VariableStoreBoundsTest, RunawayScriptsMeetTheStoreLimits) {
  CVariableStore store(CVariableStore::Limits{3, 100});
  for (int i = 0; i < 5; ++i) store.SetNumber(ElementKey("a", i, false), 1);
  EXPECT_EQ(store.Variables().size(), 3u);
  EXPECT_FALSE(store.GetNumber("a[3]").has_value());
  store.SetNumber("a[0]", 5);
  EXPECT_EQ(store.GetNumber("a[0]"), 5);
}

// Two texts of 50 bytes fill the budget of 100 exactly; one more byte is refused, yet c$ is
// created with an empty text. Shrinking a$ to 5 bytes brings the total to 55, so "y" then fits.
TEST(VariableStoreBoundsTest, TextsBeyondTheBudgetAreStoredEmpty) {
  CVariableStore store(CVariableStore::Limits{10, 100});
  store.SetText("a$", std::string(50, 'x'));
  store.SetText("b$", std::string(50, 'x'));
  store.SetText("c$", "y");
  EXPECT_EQ(store.GetText("c$"), "");
  store.SetText("a$", "small");
  store.SetText("c$", "y");
  EXPECT_EQ(store.GetText("c$"), "y");
  EXPECT_EQ(store.GetNumber("c$"), kStringMarker);
}

}  // namespace
}  // namespace pictorun
