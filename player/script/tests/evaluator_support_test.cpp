// Number formatting, the C conversions, the machine readings' parsers and the
// compiler's expression check.

#include <gtest/gtest.h>

#include <cmath>

#include "player/script/builtin_machine_info.h"
#include "player/script/evaluator_expression_checker.h"
#include "player/script/evaluator_text.h"
#include "player/script/value_format.h"

namespace pictorun {
namespace {

TEST(EvaluatorValueFormatTest, NumbersAsText) {
  EXPECT_EQ(FormatNumber(3), "3");
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(FormatNumber(3.14159), "3.142");
  // Other numbers get four significant digits, so 12345.6 turns into exponent form.
  EXPECT_EQ(FormatNumber(12345.6), "1.235E+04");
  // Whole numbers are written out only within the 32-bit range: 3e9 lies beyond it, while
  // -2147483648 below is the lowest that still fits.
  EXPECT_EQ(FormatNumber(3e9), "3E+09");
  EXPECT_EQ(FormatNumber(1e-99), "1E-99");
  EXPECT_EQ(FormatNumber(-2147483648.0), "-2147483648");
  EXPECT_EQ(FormatTruncated(-2.7), "-2");
  EXPECT_EQ(FormatPlatformVersion(5, 1, 2600), "5.01.2600");
  // Only the low 16 bits of the build count: 0x0AFE is 2814. The upper half repeats the version,
  // here 4 and 10. The build is padded to four digits, as the next line shows.
  EXPECT_EQ(FormatPlatformVersion(4, 10, 0x040A0AFEu), "4.10.2814");
  EXPECT_EQ(FormatPlatformVersion(4, 0, 0x04000003u), "4.00.0003");
}

TEST(EvaluatorConversionTest, CLibraryRules) {
  // Leading spaces are skipped, D works as an exponent letter, and reading stops at the first
  // character that does not fit: -1.5 * 100 = -150.
  EXPECT_EQ(TextToDouble("  -1.5D2xyz"), -150);
  EXPECT_EQ(TextToDouble("1e"), 1);
  EXPECT_EQ(TextToDouble("inf"), 0);
  // Hexadecimal is not understood: reading stops at the x and leaves 0.
  EXPECT_EQ(TextToDouble("0x10"), 0);
  EXPECT_EQ(TextToDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(TextToInt(" 3.7"), 3);
  EXPECT_EQ(TextToInt("-12ab"), -12);
  EXPECT_EQ(TextToInt("word"), 0);
  // Text that is too large is held at the 32-bit maximum, whereas TruncateToInt32 below turns
  // values out of range, and NaN, into INT32_MIN.
  EXPECT_EQ(TextToInt("99999999999"), 2147483647);
  EXPECT_EQ(TruncateToInt32(-2.9), -2);
  EXPECT_EQ(TruncateToInt32(NAN), INT32_MIN);
  EXPECT_EQ(TruncateToInt32(3e9), INT32_MIN);
}

TEST(EvaluatorConversionTest, StrtokSkipsEmptyPieces) {
  // The first call skips both leading commas, returns "a" and uses up one comma after it. The
  // second call splits at ")" only, so the remaining comma stays in the piece ",b".
  CStrtokCursor cursor(",,a,,b)c");
  std::string_view piece;
  ASSERT_TRUE(cursor.Next(",", piece));
  EXPECT_EQ(piece, "a");
  ASSERT_TRUE(cursor.Next(")", piece));
  EXPECT_EQ(piece, ",b");
  ASSERT_TRUE(cursor.Next(")", piece));
  EXPECT_EQ(piece, "c");
  // At the end of the text the cursor returns false instead of an empty piece.
  EXPECT_FALSE(cursor.Next(")", piece));
}

TEST(BuiltinMachineInfoTest, ProcTextsAreParsed) {
  const char* cpuinfo =
      "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz with a very long "
      "name indeed\ncpu MHz\t\t: 2199.998\n";
  // The description is cut to 48 characters, and the space at the cut is kept.
  EXPECT_EQ(ProcessorDescriptionFromCpuinfo(cpuinfo), "Intel(R) Xeon(R) CPU @ 2.20GHz with a very long ");
  // The fraction is dropped, not rounded: 2199.998 gives 2199. A text without the entry gives -1.
  EXPECT_EQ(ProcessorMhzFromCpuinfo(cpuinfo), 2199);
  EXPECT_EQ(ProcessorMhzFromCpuinfo("processor : 0\n"), -1);
  // The figure comes from the MemAvailable line, not MemTotal, and is converted from kB to bytes.
  EXPECT_EQ(AvailableBytesFromMeminfo("MemTotal: 100 kB\nMemAvailable:    2048 kB\n"), 2048u * 1024);
  // Reads the machine that runs the test, so no exact figure can be expected.
  EXPECT_GT(ReadMachineMemory().totalBytes, 0u);
}

TEST(EvaluatorExpressionCheckerTest, ChecksInAScratchEvaluator) {
  // One checker serves all the checks below, so anything left over from an earlier check would
  // show.
  EvaluatorExpressionChecker checker;
  EXPECT_FALSE(checker.CheckStatement("x=1").has_value());
  // Nothing assigned by one check is seen by the next.
  EXPECT_FALSE(checker.CheckCondition("x=0").has_value());
  std::optional<ExpressionError> error = checker.CheckStatement("x=(1");
  // Guards the two dereferences that follow.
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->text, "Unmatched braces '()'  Expected ')'");
  EXPECT_EQ(error->location, "x=(1 ?????");
  // "infinity" is a variable like any other.
  EXPECT_FALSE(checker.CheckStatement("Infinity").has_value());
  // Built-ins that need the player only read their arguments.
  EXPECT_FALSE(checker.CheckCondition("isvisible(Button)=0").has_value());
  error = checker.CheckCondition("a$<>'x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->text, " Missing ' on the end of constant string.");
}

}  // namespace
}  // namespace pictorun
