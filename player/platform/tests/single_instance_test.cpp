#include <gtest/gtest.h>

#include <unistd.h>

#include "player/platform/single_instance.h"

namespace pictorun {
namespace {

TEST(SingleInstance, SecondPlayerHandsOverToTheFirst) {
  std::string name = "{TEST-" + std::to_string(::getpid()) + "-0000-0000-000000000000}";
  auto first = CSingleInstance::Acquire(name);
  ASSERT_TRUE(first);
  EXPECT_FALSE(CSingleInstance::Acquire(name));
  EXPECT_TRUE(CSingleInstance::Send(name, {InstanceMessage::Kind::kPlayVideo, "c:\\films\\a.avi"}));
  EXPECT_TRUE(CSingleInstance::Send(name, {InstanceMessage::Kind::kActivate, ""}));
  auto messages = first->Poll();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, InstanceMessage::Kind::kPlayVideo);
  EXPECT_EQ(messages[0].path, "c:\\films\\a.avi");
  EXPECT_EQ(messages[1].kind, InstanceMessage::Kind::kActivate);
  EXPECT_TRUE(first->Poll().empty());
  first.reset();
  EXPECT_FALSE(CSingleInstance::Send(name, {}));
  EXPECT_TRUE(CSingleInstance::Acquire(name));  // the lock is free again
}

}  // namespace
}  // namespace pictorun
