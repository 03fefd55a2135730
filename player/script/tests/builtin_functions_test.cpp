// Built-in functions: argument rules, results with a player, and the neutral
// values of an evaluator without one.

#include <gtest/gtest.h>

#include "player/script/builtin_functions.h"
#include "player/script/evaluator.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun {
namespace {

class BuiltinFunctionsTest : public ::testing::Test {
 protected:
  // The texts differ on purpose: semi$ closes its last item with a separator and open$ does not,
  // which decides whether item 3 can be read. hi$ starts with a byte above 127 to show the sign of
  // ord.
  BuiltinFunctionsTest() : evaluator(testing::FixedRandom()) {
    evaluator.SetHost(&host);
    evaluator.SetPathMacros(macros);
    evaluator.SetText("t$", "Hello World");
    evaluator.SetText("list$", "a,b,c,");
    evaluator.SetText("semi$", "a;b;c;");
    evaluator.SetText("open$", "a;b;c");
    evaluator.SetText("hi$", "\xC8x");
    evaluator.SetNumber("n", 3.7);
    evaluator.SetNumber("two", 2);
    host.objects["Button"] = {{ObjectQuery::kVisible, 1}, {ObjectQuery::kLeft, 10}, {ObjectQuery::kWidth, 80}};
    host.objects["Hidden"] = {{ObjectQuery::kVisible, 0}};
  }

  // Fails the test when the evaluator reports an error, so expressions that are meant to fail must
  // call EvaluateStatement directly.
  double Number(const std::string& expression) {
    double value = evaluator.EvaluateStatement("r=" + expression);
    EXPECT_FALSE(evaluator.ErrorReported()) << expression << ": " << evaluator.ErrorText();
    return value;
  }
  std::string Text(const std::string& expression) {
    evaluator.EvaluateStatement("r$=" + expression);
    EXPECT_FALSE(evaluator.ErrorReported()) << expression << ": " << evaluator.ErrorText();
    return evaluator.GetText("r$").value_or("<absent>");
  }

  // The host and the macros come before the evaluator that refers to them, so they outlive it.
  testing::CFakeHost host;
  testing::CFakeMacros macros;
  CEvaluator evaluator;
};

// int cuts toward zero, so -2.7 gives -2. ord reads a signed byte: 0xC8 is 200, and 200 - 256 =
// -56. An unset none$ stands for its own name, so ord gives 110 for "n". In len( 'b') the space
// before the quote makes the quotes part of the text, which gives 3. pos counts from 1, with 0 for
// not found, and isvisible gives -1 for an unknown object.
TEST_F(BuiltinFunctionsTest, NumericBuiltins) {
  struct Case {
    const char* expression;
    double value;
  } cases[] = {
      {"int(0-2.7)", -2},         {"abs(0-2.7)", 2},            {"INT(2.9)+Abs(1)", 3},
      {"val('12.5e1')", 125},     {"val(t$)", 0},               {"val( '7' )", 7},
      {"ord(hi$)", -56},          {"ord('A')", 65},             {"ord(none$)", 110},
      {"len(t$)", 11},            {"len('abc')", 3},            {"len( 'b')", 3},
      {"pos(b,abc)", 2},          {"pos(x,abc)", 0},            {"pos('World',t$)", 7},
      {"getarraynum(list$,',')", 3}, {"getarraynum(list$,0x2C)", 3}, {"getarraynum(list,0x2C)", 0},
      {"getarraynum(none$,a)", 0},   {"mousex()+mousey()", 46},    {"mouselbutton()", 1},
      {"mouserbutton()", 0},         {"pubwidth()", 640},          {"pubheight()", 480},
      {"clientwidth()", 632},        {"clientheight()", 453},      {"pubx()+puby()", 150},
      {"screenwidth()", 1920},       {"workareaheight()", 1040},   {"screencolors()", 24},
      {"isminimized()", 0},          {"usingwinnt()", 1},          {"procfreq()", 2400},
      {"isvisible(Button)", 1},      {"isvisible('Hidden')", 0},   {"isvisible(Missing)", -1},
      {"objectx(Button)", 10},       {"objectwidth(Button)", 80},  {"objecty(Missing)", 0},
      {"imagewidth(Missing)", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Number(c.expression), c.value) << c.expression;
}

// char keeps the fraction of a variable but cuts that of a literal. Items count from 1 and need a
// closing separator, so item 3 of "a;b;c" is empty. Positions also count from 1: strcopy and
// strdel treat 0 as 1 and clip a length that is too long, while strins and strset put the text in
// front at 0. strins inserts before the given character, and strset replaces one character with
// the whole text. low works on a variable and gives an empty text for a literal.
TEST_F(BuiltinFunctionsTest, TextBuiltins) {
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"char(n)", "3.7"},
      {"char(3.7)", "3"},
      {"char(12345.6)", "12345"},
      {"chr(65)+chr(two)", "A\x02"},
      {"chr(0)", ""},
      {"getarrayitem(semi$,;,3)", "c"},
      {"getarrayitem(open$,';',3)", ""},
      {"getarrayitem(open$,';',1)", "a"},
      {"getarrayitem(open,;,1)", ""},
      {"getarrayitem(semi$,;,0)", ""},
      {"winver()", "5.01.2600"},
      {"extractdrive('C:\\dir\\file.txt')", "C:"},
      {"extractdir('C:\\dir\\file.txt')", "\\dir\\"},
      {"extractname('C:\\dir\\file.tar.gz')", "file.tar"},
      {"extractext('<SrcDir>\\movie.swf')", ".swf"},
      {"extractdir('<SrcDir>\\movie.swf')", "\\Show\\"},
      {"low(t$)", "hello world"},
      {"upp(t$)", "HELLO WORLD"},
      {"low('ABC')", ""},
      {"strcopy(t$,7,5)", "World"},
      {"strcopy(t$,0,2)", "He"},
      {"strcopy(t$,10,99)", "ld"},
      {"strcopy(none$,1,2)", ""},
      {"strdel(t$,6,99)", "Hello"},
      {"strdel(t$,0,2)", "llo World"},
      // Quotes do not protect spaces: every piece is trimmed.
      {"strins(t$,' there',6)", "Hellothere World"},
      {"strins(t$,'>',0)", ">Hello World"},
      {"strchange(t$,'o','0')", "Hell0 W0rld"},
      {"strchange(t$,'','0')", "Hello World"},
      {"strget(t$,5)", "o"},
      {"strget(t$,99)", ""},
      {"strset('abc',2,'XY')", "aXYc"},
      {"strset('abc',2,'')", ""},
      {"strset('abc',0,'X')", "Xabc"},
      {"strofchar('ab',3)", "ababab"},
      {"strofchar('ab',0)", ""},
      {"getmemory()", "512/200"},
      {"proctype()", "Test CPU"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.expression), c.value) << c.expression;
}

// Arguments are cut at commas before quotes are looked at. In the first call the comma inside the
// quotes already ends the first piece, so the result is 0, where a protected comma would have been
// found at 2.
TEST_F(BuiltinFunctionsTest, RawArgumentsAreCutLikeStrtok) {
  // The last piece ends at ")", so it may hold a comma.
  EXPECT_EQ(Number("pos(',' , 'a,b')"), 0);
  EXPECT_EQ(Number("pos(b,'a,b')"), 3);
  // Empty pieces vanish, so one missing argument shifts the others.
  EXPECT_EQ(Text("strcopy(t$,,7,5)"), "World");
  // A quoted piece that does not end with its quote is an error and empty.
  evaluator.EvaluateStatement("r=len('abc' )");
  // The space after the closing quote is what breaks the piece. The assignment still takes place,
  // with 0.
  EXPECT_EQ(evaluator.ErrorText(), " Expecting '");
  EXPECT_EQ(evaluator.GetNumber("r"), 0);
  // Too few pieces yield the neutral value.
  evaluator.EvaluateStatement("r$=strcopy(t$,1)");
  // An error does not carry over to the next statement: the Number calls below check for none and
  // pass.
  EXPECT_EQ(evaluator.ErrorText(), " Wrong number of parameters.");
  EXPECT_EQ(evaluator.GetText("r$"), "");
  // Names match without regard to case but need their "(".
  EXPECT_EQ(Number("LEN(t$)"), 11);
  // Without its parenthesis len is read as an unset variable, which counts as 0.
  EXPECT_EQ(Number("len + 1"), 1);
}

// The five are int, abs, val, screencolors and rnd; here 2 + 1 + 3 makes 6. The others give 0 or
// an empty text, so even isvisible of an unknown object is 0 and not the -1 it gives with a host.
TEST_F(BuiltinFunctionsTest, WithoutAPlayerOnlyFiveBuiltinsCompute) {
  evaluator.SetHost(nullptr);
  EXPECT_EQ(Number("len('abc')"), 0);
  EXPECT_EQ(Number("isvisible(Missing)"), 0);
  EXPECT_EQ(Number("int(2.5)+abs(0-1)+val('3')"), 6);
  EXPECT_EQ(Number("screencolors()"), 32);
  EXPECT_EQ(Text("strofchar('ab',3)"), "");
  EXPECT_EQ(Text("char(5)"), "");
  EXPECT_EQ(Text("winver()"), "");
  // Only the range is checked here; the seeded test below pins an exact value.
  double r = Number("rnd(10)");
  EXPECT_GE(r, 0);
  EXPECT_LE(r, 10);
}

// The clock seed is fixed at 1, which makes the exact value and the counts below repeatable.
TEST(BuiltinRandomTest, RndFollowsTheSeededGeneratorAndHalvesTheEnds) {
  CScriptRandom random;
  random.SetClockSeed([] { return 1u; });
  CEvaluator evaluator(random);
  // The fourth value after seed 1 is 26500: 26500 / 32767 * 10 + 0.5 truncates to 8.
  EXPECT_EQ(evaluator.EvaluateStatement("rnd(10)"), 8);
  int counts[11] = {};
  for (int i = 0; i < 22000; ++i) {
    double value = evaluator.EvaluateStatement("rnd(10)");
    // These must be ASSERTs: a value outside 0 to 10 has to end the test before it is used as an
    // index into counts.
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 10);
    ++counts[int(value)];
  }
  // Adding 0.5 before the cut leaves 0 and 10 half as wide as the values between them. Of 22000
  // draws a full step gets 22000 / 10 = 2200 and each end 1100.
  EXPECT_NEAR(counts[0], 1100, 250);
  EXPECT_NEAR(counts[10], 1100, 250);
  EXPECT_NEAR(counts[5], 2200, 350);
}

TEST(BuiltinRandomTest, EveryNewEvaluatorReseedsTheSharedGenerator) {
  CScriptRandom random;
  random.SetClockSeed([] { return 7u; });
  CEvaluator first(random);
  double a = first.EvaluateStatement("rnd(1000)");
  // Constructing this evaluator is the whole step: it seeds the shared generator with 7 again, so
  // first draws the same number as before.
  CEvaluator scratch(random);
  EXPECT_EQ(first.EvaluateStatement("rnd(1000)"), a);
}

// The two kind checks together demand exactly one handler per row, the one that fits its kind.
// insert reports false for a name already seen.
TEST(BuiltinTableTest, EveryRowHasItsHandlerAndAUniqueName) {
  std::set<std::string> names;
  for (const BuiltinFunction& row : BuiltinFunctions()) {
    EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
    EXPECT_EQ(row.kind == BuiltinKind::kNumber, row.number != nullptr) << row.name;
    EXPECT_EQ(row.kind == BuiltinKind::kText, row.text != nullptr) << row.name;
  }
  // Adding or removing a builtin means changing this count.
  EXPECT_EQ(names.size(), 59u);
  EXPECT_EQ(FindBuiltin("StrCopy", BuiltinKind::kText), FindBuiltin("strcopy", BuiltinKind::kText));
  // The kind is part of the lookup: a text function is not found as a number function, and -1
  // means no match.
  EXPECT_EQ(FindBuiltin("strcopy", BuiltinKind::kNumber), -1);
}

}  // namespace
}  // namespace pictorun
