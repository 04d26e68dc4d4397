#include <gtest/gtest.h>

#include <cstdint>

#include "scale/vbQueue.h"

using kt::vbQueue;

TEST(vbQueue, NewQueueIsEmptyAndGetByteZeroesItsArgument) {
  vbQueue q;
  EXPECT_EQ(q.QueueSize(), 0.0f);
  std::uint8_t b = 77;
  EXPECT_FALSE(q.GetByte(b));
  EXPECT_EQ(b, 0);
}

TEST(vbQueue, HoldsAtMost1023AndRefusesTheNext) {
  vbQueue q;
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(q.PutByte(std::uint8_t(i))) << i;
  EXPECT_EQ(q.QueueSize(), 1023.0f);
  EXPECT_FALSE(q.PutByte(std::uint8_t(0xAB)));
  EXPECT_EQ(q.QueueSize(), 1023.0f);
  // The refused byte stored nothing: the contents come out unchanged and in order.
  for (int i = 0; i < 1023; ++i) {
    std::uint8_t b = 0;
    ASSERT_TRUE(q.GetByte(b));
    ASSERT_EQ(b, std::uint8_t(i)) << i;
  }
  EXPECT_EQ(q.QueueSize(), 0.0f);
}

TEST(vbQueue, KeepsOrderAcrossTheWrapFrom1023To0) {
  vbQueue q;
  std::uint8_t b = 0;
  // Walk both positions to 1020, then push 10 bytes across the end of the storage.
  for (int i = 0; i < 1020; ++i) {
    ASSERT_TRUE(q.PutByte(std::uint8_t(1)));
    ASSERT_TRUE(q.GetByte(b));
  }
  EXPECT_EQ(q.QueueSize(), 0.0f);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(q.PutByte(std::uint8_t(100 + i)));
  EXPECT_EQ(q.QueueSize(), 10.0f);  // write position 6 behind read position 1020
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(q.GetByte(b));
    EXPECT_EQ(b, std::uint8_t(100 + i));
  }
  EXPECT_FALSE(q.GetByte(b));
  // And full again after the wrap: still 1023, never 1024.
  for (int i = 0; i < 1023; ++i) ASSERT_TRUE(q.PutByte(std::uint8_t(i)));
  EXPECT_FALSE(q.PutByte(std::uint8_t(0)));
  EXPECT_EQ(q.QueueSize(), 1023.0f);
}

TEST(vbQueue, ClearOnAFullQueueEmptiesAndZeroesTheStorage) {
  vbQueue q;
  for (int i = 0; i < 1023; ++i) q.PutByte(std::uint8_t(0xFF));
  q.Clear();
  EXPECT_EQ(q.QueueSize(), 0.0f);
  for (std::uint8_t s : q.Storage()) ASSERT_EQ(s, 0);
  std::uint8_t b = 5;
  EXPECT_FALSE(q.GetByte(b));
  EXPECT_EQ(b, 0);
  EXPECT_TRUE(q.PutByte(std::uint8_t(9)));
  EXPECT_EQ(q.QueueSize(), 1.0f);
}
