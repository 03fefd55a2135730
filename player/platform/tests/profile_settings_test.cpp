/*
 * Checks the settings store through its public calls and through the bytes it leaves on disk. Most
 * tests write with one CProfileSettings and then read with another, or compare the file's text, so
 * that a value held in memory cannot pass for a saved one. Others prepare a damaged, oversized or
 * unreadable file first and check what is kept, set aside or refused. Two writers on one file, as
 * separate objects or threads, must merge their changes.
 */
#include "player/platform/profile_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "player/platform/notices.h"
#include "player/platform/tests/file_size_limit.h"
#include "tests/ordinary_user.h"
#include "tests/scoped_env.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder named after it, so that tests running at the same time do not meet.
// SetUp does not create the folder: tests that write first through CProfileSettings rely on it to
// make the missing parents, and WriteFile makes them itself.
class ProfileSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    file_ = dir_ / "sub" / "settings.ini";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string FileText() {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) {
    fs::create_directories(file_.parent_path());
    std::ofstream(file_, std::ios::binary) << text;
  }
  fs::path dir_, file_;
};

TEST_F(ProfileSettingsTest, ValuesSurviveAFreshReaderWhateverBytesTheyHold) {
  // These would break a plain name=value line: line breaks, backslashes, blanks at the edges and
  // bytes that are not UTF-8. The last value looks like an escape but must come back as the same
  // characters.
  const std::string values[] = {
      "plain", "", "two\r\nlines", "back\\slash \\n not a break", "a=b;c#d[e]", "  edge blanks\t",
      std::string("caf\xE9 \x01\x7F", 7), "\\x41 stays as written",
  };
  {
    CProfileSettings settings(file_);
    for (size_t i = 0; i < std::size(values); ++i)
      ASSERT_TRUE(settings.WriteProfileString("My App", "v" + std::to_string(i), values[i]));
    ASSERT_TRUE(settings.WriteProfileString("odd = [section]", "odd=entry;", "x"));
    ASSERT_TRUE(settings.WriteProfileInt("VLM", "X", -12));
  }
  // A separate object has nothing in memory from the writer, so these values come from the file.
  CProfileSettings reader(file_);
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(reader.GetProfileString("My App", "v" + std::to_string(i), "absent"), values[i]) << i;
  EXPECT_EQ(reader.GetProfileString("odd = [section]", "odd=entry;"), "x");
  EXPECT_EQ(reader.GetProfileInt("VLM", "X", 5), -12);
  // One line per entry: nothing written broke the file's structure.
  const std::string text = FileText();
  // Three section headers, ten entries and two blank lines between sections make 15; an unescaped
  // line break in a value would add to that.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

TEST_F(ProfileSettingsTest, NamesMatchWithoutCaseAndRewritesKeepTheirPlace) {
  CProfileSettings settings(file_);
  settings.WriteProfileString("Font", "Name", "Arial");
  settings.WriteProfileInt("Font", "Height", 20);
  settings.WriteProfileString("VLM", "X", "1");
  settings.WriteProfileString("FONT", "name", "Tahoma");
  settings.WriteProfileInt("font", "Weight", 700);
  EXPECT_EQ(settings.GetProfileString("fOnT", "NAME"), "Tahoma");
  // The first spelling of section and entry stays, and Name keeps its line above Height although
  // it was written again later. Weight joins the end of its section, before the blank line.
  EXPECT_EQ(FileText(), "[Font]\nName=Tahoma\nHeight=20\nWeight=700\n\n[VLM]\nX=1\n");
}

TEST_F(ProfileSettingsTest, IntegersReadOnlyFromWholeNumbers) {
  // A plus sign and blanks around the number are accepted. Trailing text, an empty value, a
  // fraction or a number beyond 32 bits gives the caller's default, as a missing entry does.
  WriteFile("[S]\na=42\nb=+7\nc= -3 \nd=4x\ne=\nf=2.5\ng=4294967295\nh=99999999999\n");
  CProfileSettings settings(file_);
  const std::pair<const char*, int32_t> cases[] = {{"a", 42}, {"b", 7},  {"c", -3}, {"d", -1}, {"e", -1},
                                                   {"f", -1}, {"g", -1}, {"h", -1}, {"zz", -1}};
  for (const auto& [entry, expected] : cases) EXPECT_EQ(settings.GetProfileInt("S", entry, -1), expected) << entry;
}

TEST_F(ProfileSettingsTest, ADamagedFileIsReadAroundAndItsStrangeLinesKept) {
  // The length 44 is needed because the text contains a zero byte, which would otherwise end the
  // string after 35 bytes. Changing the text means counting again.
  const std::string damaged = std::string("garbage before any section\n[Broken\n\x00\xFF\x01=junk\n", 44) +
                              "[S]\r\nno equals sign\n; comment\n  key =  value  \n[S]\nkey=second\n";
  WriteFile(damaged);
  CProfileSettings settings(file_);
  EXPECT_EQ(settings.GetProfileString("S", "key"), "value");
  ASSERT_TRUE(settings.WriteProfileString("S", "new", "1"));
  EXPECT_EQ(settings.GetProfileString("S", "new"), "1");
  const std::string text = FileText();
  EXPECT_NE(text.find("garbage before any section\n[Broken\n"), std::string::npos);
  // With two [S] sections the first one is read and extended, so the new entry stands before the
  // second header.
  EXPECT_NE(text.find("no equals sign\n; comment\n  key =  value  \nnew=1\n[S]\nkey=second\n"), std::string::npos);
}

TEST_F(ProfileSettingsTest, AFileTooLargeToBeSettingsIsSetAsideOnTheFirstWrite) {
  WriteFile("[S]\nk=v\n" + std::string(5 << 20, 'x'));
  CProfileSettings settings(file_);
  EXPECT_EQ(settings.GetProfileString("S", "k", "none"), "none");
  ASSERT_TRUE(settings.WriteProfileString("S", "k", "new"));
  EXPECT_EQ(FileText(), "[S]\nk=new\n");
  // The file is 5 MiB plus the 8 bytes of its first two lines, so a size above 5 MiB shows that it
  // was moved aside whole.
  EXPECT_GT(fs::file_size(fs::path(file_).concat(".damaged")), 5u << 20);
}

TEST_F(ProfileSettingsTest, AnotherWriterIsSeenAndAFailedWriteLeavesTheFileWhole) {
  // Both objects exist before the file does, so each has to take in the other's later write
  // instead of relying on what it saw first.
  CProfileSettings mine(file_), theirs(file_);
  ASSERT_TRUE(mine.WriteProfileString("S", "a", "1"));
  ASSERT_TRUE(theirs.WriteProfileString("S", "b", "2"));
  EXPECT_EQ(mine.GetProfileString("S", "b"), "2");
  {
    // The new text would be 18 bytes, "[S]", "a=changed" and "b=2" with their line ends, so a
    // limit of 8 stops it part-way.
    testing::ScopedFileSizeLimit limit(8);  // the new file cannot be written whole, even by root
    EXPECT_FALSE(mine.WriteProfileString("S", "a", "changed"));
  }
  EXPECT_EQ(mine.GetProfileString("S", "a"), "changed");  // kept for this run
  EXPECT_EQ(FileText(), "[S]\na=1\nb=2\n");
}

// Another show's values in a file that cannot be read would be lost to the
// first write: the write is refused, and the value kept for this run only.
TEST_F(ProfileSettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string kept = "[Other show]\nkept=1\n";
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string reason;
  };
  const Case cases[] = {
      {"no one may read it", [&] {
         WriteFile(kept);
         fs::permissions(file_, fs::perms::none);
       }, "Permission denied"},
      {"a pipe in its place", [&] { ASSERT_EQ(::mkfifo(file_.c_str(), 0666), 0); }, "it is not a file"},
      {"a folder in its place", [&] { fs::create_directories(file_ / "inside"); }, "it is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(file_.parent_path());
    fs::permissions(file_.parent_path(), fs::perms::all);  // anyone may replace the file
    c.prepare();
    // The type is noted before the attempt, so a pipe or folder replaced by a regular file would
    // show up below.
    const fs::file_type type = fs::symlink_status(file_).type();
    std::vector<std::string> said;
    CNotices notices({[&](std::string_view line) { said.emplace_back(line); }, {}});
    {
      testing::CActAsOrdinaryUser user;  // root reads every file
      ASSERT_TRUE(user.ok());
      CProfileSettings settings(file_, &notices);
      // The default comes back because the entry, though present in the first case, cannot be
      // read.
      EXPECT_EQ(settings.GetProfileString("Other show", "kept", "unread"), "unread");
      EXPECT_FALSE(settings.WriteProfileInt("Mine", "n", 5));
      EXPECT_FALSE(settings.WriteProfileInt("Mine", "m", 6));
      EXPECT_EQ(settings.GetProfileInt("Mine", "n", 0), 5);
    }
    // Two writes were refused but one line is expected: the notice is not repeated for each value.
    EXPECT_EQ(said, std::vector<std::string>{"notice: values are not saved in " + file_.string() + ": it cannot be read (" +
                                             c.reason + "), and writing it would lose what it holds"});
    EXPECT_EQ(fs::symlink_status(file_).type(), type);
    // Only the regular file has text to compare; opening the pipe to read would wait for a writer.
    if (type == fs::file_type::regular) {
      // Read permission has to come back first, or FileText could not open the file unless run by
      // root.
      fs::permissions(file_, fs::perms::owner_read);
      EXPECT_EQ(FileText(), kept);
    }
  }
}

// Players that save at once each read, change and write the file in turn.
TEST_F(ProfileSettingsTest, PlayersSavingAtOnceLoseNoValues) {
  constexpr int kWrites = 40;
  // Each thread has its own CProfileSettings, so the two share nothing but the file.
  auto player = [&](const std::string& name) {
    CProfileSettings settings(file_);
    for (int i = 0; i < kWrites; ++i) EXPECT_TRUE(settings.WriteProfileInt("S", name + std::to_string(i), i));
  };
  std::thread first(player, "a"), second(player, "b");
  first.join();
  second.join();
  CProfileSettings reader(file_);
  int found = 0;
  // Written values start at 0, so the default -1 cannot match and a lost entry lowers the count.
  // All 2 * 40 = 80 must be there.
  for (const char* name : {"a", "b"})
    for (int i = 0; i < kWrites; ++i) found += reader.GetProfileInt("S", name + std::to_string(i), -1) == i;
  EXPECT_EQ(found, 2 * kWrites);
}

TEST_F(ProfileSettingsTest, InMemorySettingsNeedNoFile) {
  // An empty path keeps the values in memory alone, and writes still succeed.
  CProfileSettings settings{fs::path()};
  EXPECT_TRUE(settings.WriteProfileInt("S", "n", 3));
  EXPECT_EQ(settings.GetProfileInt("S", "N", 0), 3);
}

TEST(SettingsFilePath, ConfigDirOrXdgOrHome) {
  // A folder given by the caller is used without asking the environment.
  EXPECT_EQ(SettingsFilePath("/tmp/cfg"), fs::path("/tmp/cfg/Solvantix/Velmarine Player/settings.ini"));
  {
    testing::ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(SettingsFilePath({}), fs::path("/xdg/Solvantix/Velmarine Player/settings.ini"));
  }
  testing::ScopedEnv xdg("XDG_CONFIG_HOME", "relative");  // not absolute: ignored, as the XDG rules say
  testing::ScopedEnv home("HOME", "/home/u");
  EXPECT_EQ(SettingsFilePath({}), fs::path("/home/u/.config/Solvantix/Velmarine Player/settings.ini"));
}

}  // namespace
}  // namespace pictorun
