// Truncated and corrupted projects fail with a message and never crash.

#include <gtest/gtest.h>

#include "player/project/tests/project_fixtures.h"

namespace pictorun::testing {
namespace {

TEST(DamagedInput, EveryTruncationFailsWithAMessage) {
  std::vector<uint8_t> bytes = ProjectBytes(SampleProjectJson(), 26, false);
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
    LoadResult r = LoadBytes(cut, "show.vld");
    ASSERT_FALSE(r.project) << "length " << length;
    ASSERT_FALSE(r.messages.empty()) << "length " << length;
  }
  LoadResult r = LoadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "show.vld");
  EXPECT_EQ(r.messages.back(),
            "The file show.vld is truncated or damaged: its data ends in the middle of a record.");
}

TEST(DamagedInput, CorruptedBytesNeverCrash) {
  std::vector<uint8_t> bytes = ProjectBytes(SampleProjectJson(), 26, false);
  // Every byte in turn set to values that make sizes and counts huge or negative.
  for (size_t i = 12; i < bytes.size(); ++i) {
    for (uint8_t value : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x00)}) {
      std::vector<uint8_t> bad = bytes;
      bad[i] = value;
      LoadResult r = LoadBytes(bad);
      if (!r.project) {
        EXPECT_FALSE(r.messages.empty()) << "byte " << i;
      }
    }
  }
}

TEST(DamagedInput, HugeCountsAreNotAllocated) {
  // A page count of four billion over a few bytes of data.
  std::vector<uint8_t> bytes;
  PutString(bytes, "Velmarine26");
  PutInt32(bytes, 0);
  for (int i = 0; i < 10; ++i) PutInt32(bytes, 0);
  PutString(bytes, "Title");
  for (int i = 0; i < 4; ++i) PutInt32(bytes, 0);
  PutString(bytes, "");
  PutInt32(bytes, -1);
  LoadResult r = LoadBytes(bytes);
  EXPECT_FALSE(r.project);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_NE(r.messages[0].find("truncated"), std::string::npos);
}

}  // namespace
}  // namespace pictorun::testing
