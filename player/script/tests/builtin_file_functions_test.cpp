// nol, strtofile and strfromfile over files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "player/platform/tests/file_size_limit.h"
#include "player/script/evaluator.h"
#include "player/script/tests/evaluator_test_support.h"

namespace pictorun {
namespace {

class BuiltinFileFunctionsTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time apart, and
  // leftovers under the same name are removed first.
  BuiltinFileFunctionsTest() : evaluator(testing::FixedRandom()) {
    folder = std::filesystem::path(::testing::TempDir()) / ("pictorun_builtin_files_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    host.fileRoot = folder.string() + "/";
    evaluator.SetHost(&host);
    evaluator.SetText("blank$", "");
  }
  ~BuiltinFileFunctionsTest() override { std::filesystem::remove_all(folder); }

  // Replaces an existing file. Binary mode keeps each CR LF as given, and the temporary stream
  // closes at the end of the statement, so the bytes are there before a builtin reads them.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  double Number(const std::string& expression) { return evaluator.EvaluateStatement("r=" + expression); }
  // The text is read back from r$, and "<absent>" tells a variable that was never set from an
  // empty result.
  std::string Text(const std::string& expression) {
    evaluator.EvaluateStatement("r$=" + expression);
    return evaluator.GetText("r$").value_or("<absent>");
  }

  std::filesystem::path folder;
  // Declared before the evaluator, which holds a pointer to it and is therefore destroyed first.
  testing::CFakeHost host;
  CEvaluator evaluator;
};

// The count is line breaks plus one, so a file without a break has 1 line; 0 is left for a missing
// file, a folder or an empty name.
TEST_F(BuiltinFileFunctionsTest, NolCountsLineBreaksWithinBlocks) {
  Write("one.txt", "no line break");
  Write("three.txt", "a\r\nb\r\nc");
  // The CR ends the first block and its LF starts the second: no line break.
  Write("split.txt", std::string(4095, 'x') + "\r\n" + "y\r\nz");
  EXPECT_EQ(Number("nol('one.txt')"), 1);
  EXPECT_EQ(Number("nol(three.txt)"), 3);
  // 4095 letters and the CR make a block of 4096 bytes. Only the second CR LF lies within a block,
  // hence 2 and not 3.
  EXPECT_EQ(Number("nol(split.txt)"), 2);
  EXPECT_EQ(Number("nol(missing.txt)"), 0);
  EXPECT_EQ(Number("nol(sub)"), 0);
  EXPECT_EQ(Number("nol(blank$)"), 0);
}

// The arguments are file, first line counted from 1, and number of lines, where -1 reads to the
// end. Breaks between the captured lines are kept but the last one is dropped: 2,2 gives
// "two\r\nthree".
TEST_F(BuiltinFileFunctionsTest, StrfromfileCapturesWholeLines) {
  Write("lines.txt", "one\r\ntwo\r\nthree\r\nfour");
  struct Case {
    const char* expression;
    const char* value;
  } cases[] = {
      {"strfromfile(lines.txt,0,-1)", "one\r\ntwo\r\nthree\r\nfour"},
      {"strfromfile(lines.txt,2,2)", "two\r\nthree"},
      {"strfromfile(lines.txt,4,1)", "four"},
      {"strfromfile(lines.txt,3,-1)", "three\r\nfour"},
      {"strfromfile(lines.txt,0,1)", ""},
      {"strfromfile(lines.txt,9,1)", ""},
      {"strfromfile(missing.txt,1,1)", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.expression), c.value) << c.expression;
}

TEST_F(BuiltinFileFunctionsTest, StrfromfileStopsABlockAtNul) {
  // The explicit length of 9 is needed, as a plain literal would end at the NUL.
  Write("nul.txt", std::string("ab\0cd\r\nef", 9));
  EXPECT_EQ(Text("strfromfile(nul.txt,1,-1)"), "ab");
}

// The third argument appends and the fourth puts a line break before the text, but only when there
// is old text to separate: new.txt gets no leading break. TRUE matches in either case, while "no"
// counts as false and replaces the file.
TEST_F(BuiltinFileFunctionsTest, StrtofileCreatesAppendsAndSeparatesLines) {
  evaluator.SetText("line$", "100% sure");
  EXPECT_EQ(Number("strtofile(out.txt,line$,false,false)"), 1);
  EXPECT_EQ(Read("out.txt"), "100% sure");
  EXPECT_EQ(Number("strtofile(out.txt,second,TRUE,true)"), 1);
  EXPECT_EQ(Read("out.txt"), "100% sure\r\nsecond");
  EXPECT_EQ(Number("strtofile(out.txt,third,true,false)"), 1);
  EXPECT_EQ(Read("out.txt"), "100% sure\r\nsecondthird");
  EXPECT_EQ(Number("strtofile(new.txt,first,true,true)"), 1);
  EXPECT_EQ(Read("new.txt"), "first");
  EXPECT_EQ(Number("strtofile(out.txt,reset,no,true)"), 1);
  EXPECT_EQ(Read("out.txt"), "reset");
  EXPECT_EQ(Number("strtofile(sub,x,false,false)"), 0);
  EXPECT_EQ(Number("strtofile(blank$,x,false,false)"), 0);
}

TEST_F(BuiltinFileFunctionsTest, StrtofileThatCannotWriteTheNewTextKeepsTheOldFile) {
  Write("out.txt", "kept");
  evaluator.SetText("long$", std::string(1000, 'x'));
  // The new text of 1000 bytes cannot fit under 100, so the write fails partway; the old content
  // must survive that, and the result is still 1.
  testing::ScopedFileSizeLimit limit(100);
  EXPECT_EQ(Number("strtofile(out.txt,long$,false,false)"), 1);
  EXPECT_EQ(Read("out.txt"), "kept");
}

}  // namespace
}  // namespace pictorun
