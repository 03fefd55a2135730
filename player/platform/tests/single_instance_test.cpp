/*
 * Claims a named single-instance lock and checks both ways a claim can fail: another holder runs,
 * or no fit lock folder exists. The first test takes one claim through its life: acquire, refuse a
 * second claim, receive messages, release, acquire again. The second test points XDG_RUNTIME_DIR
 * and TMPDIR at prepared folders and compares the failure text for each. Its cases share one
 * scratch folder, so each must clear the fallback path before it starts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "player/platform/single_instance.h"
#include "tests/scoped_env.h"

namespace pictorun {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart, and the number keeps the claims
// within one run apart.
std::string TestName(int n) { return "{TEST-" + std::to_string(::getpid()) + "-" + std::to_string(n) + "-0000-000000000000}"; }

TEST(SingleInstance, SecondPlayerHandsOverToTheFirst) {
  std::string name = TestName(0);
  auto first = CSingleInstance::Acquire(name).instance;
  ASSERT_TRUE(first);
  // This claim comes from the same process as the first, so the lock must also hold between two
  // claims of one process.
  InstanceClaim second = CSingleInstance::Acquire(name);
  EXPECT_FALSE(second.instance);
  EXPECT_TRUE(second.anotherRuns);
  EXPECT_EQ(second.failure, "");
  EXPECT_TRUE(CSingleInstance::Send(name, {InstanceMessage::Kind::kPlayVideo, "c:\\films\\a.avi"}));
  EXPECT_TRUE(CSingleInstance::Send(name, {InstanceMessage::Kind::kActivate, ""}));
  auto messages = first->Poll();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, InstanceMessage::Kind::kPlayVideo);
  EXPECT_EQ(messages[0].path, "c:\\films\\a.avi");
  EXPECT_EQ(messages[1].kind, InstanceMessage::Kind::kActivate);
  // Poll hands each message over once; the two above are gone by now.
  EXPECT_TRUE(first->Poll().empty());
  // Destroying the instance ends both the receiving and the lock, so Send has nobody to reach.
  first.reset();
  EXPECT_FALSE(CSingleInstance::Send(name, {}));
  EXPECT_TRUE(CSingleInstance::Acquire(name).instance);  // the lock is free again
}

// Without a lock folder fit for it no copy can tell whether another runs.
TEST(SingleInstance, NoLockWhereOthersCouldReachIt) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("instance-" + std::to_string(::getpid()));
  // An earlier run with the same process id may have left its folder behind.
  fs::remove_all(dir);
  fs::create_directories(dir / "elsewhere");
  std::ofstream(dir / "a-file") << "not a folder";
  const fs::path fallback = dir / ("pictorun-" + std::to_string(::getuid()));
  struct Case {
    const char* what;
    const char* runtimeDir;  // XDG_RUNTIME_DIR; null: the folder under TMPDIR
    std::function<void()> prepare;
    std::string failure;
  };
  // The cases keep bare pointers into this string and the next, so both must outlive the loop.
  const std::string file = (dir / "a-file").string();
  // A folder of another user: root gives one away, anyone else finds one in "/".
  std::string foreign = "/";
  if (::getuid() == 0) {
    foreign = (dir / "foreign").string();
    fs::create_directory(foreign);
    EXPECT_EQ(::chown(foreign.c_str(), 1, 1), 0);
  }
  const Case cases[] = {
      {"a session folder that is a file", file.c_str(), [] {}, file + " is no folder to keep a lock in: Not a directory"},
      {"a session folder of another user", foreign.c_str(), [] {}, foreign + " belongs to another user"},
      {"a fallback folder that is a link", nullptr, [&] { fs::create_directory_symlink(dir / "elsewhere", fallback); },
       fallback.string() + " is no folder to keep a lock in: Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes a link left by an earlier case, not the folder it points to; otherwise creating the
    // link again would throw.
    fs::remove(fallback);
    testing::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir);
    testing::ScopedEnv tmp("TMPDIR", dir.c_str());
    c.prepare();
    InstanceClaim claim = CSingleInstance::Acquire(TestName(1));
    EXPECT_FALSE(claim.instance);
    EXPECT_FALSE(claim.anotherRuns);
    EXPECT_EQ(claim.failure, c.failure);
  }
  // A folder of its own, opened up by someone, is made private again and used.
  fs::remove(fallback);
  fs::create_directory(fallback);
  // Set explicitly, because the umask may have narrowed the mode the folder was created with.
  fs::permissions(fallback, fs::perms::all);
  {
    testing::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    testing::ScopedEnv tmp("TMPDIR", dir.c_str());
    EXPECT_TRUE(CSingleInstance::Acquire(TestName(2)).instance);
  }
  EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pictorun
