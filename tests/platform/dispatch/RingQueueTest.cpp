/*
 * Exercises the RingQueue FIFO container through its public surface: push_back, pop_front, front,
 * back, size, indexing, empty and swap. One test drives it through repeated partial drains and
 * refills so that growth happens while the stored elements wrap past the end of the buffer.
 * Another checks that popping an element destroys what it owns. A third checks that swap exchanges
 * whole contents.
 */
#include "platform/dispatch/RingQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

// Reads the queue through operator[], where index 0 is the front, so any wrap-around inside the
// buffer shows up as wrong order in the returned vector.
std::vector<int> contents(const RingQueue<int>& queue) {
  std::vector<int> elements;
  for (std::size_t index = 0; index < queue.size(); ++index) {
    elements.push_back(queue[index]);
  }
  return elements;
}

TEST(RingQueueTest, KeepsFirstInFirstOutOrderWhenItGrowsAfterWrappingAround) {
  RingQueue<int> queue;
  int next = 0;
  int expectedFront = 0;
  // Fill, drain part of it and refill past the end, several times over, so
  // that growth finds the elements split across the buffer's end.
  for (int round = 0; round < 6; ++round) {
    // Each round pushes 7 more than the last while popping only 3 more, so the queue keeps
    // growing. Round 0 nets +6 (11 in, 5 out) and round 1 nets +10 (18 in, 8 out).
    for (int pushed = 0; pushed < 11 + round * 7; ++pushed) {
      queue.push_back(next++);
    }
    for (int popped = 0; popped < 5 + round * 3; ++popped) {
      ASSERT_EQ(queue.front(), expectedFront++);
      queue.pop_front();
    }
    std::vector<int> expected;
    for (int value = expectedFront; value < next; ++value) {
      expected.push_back(value);
    }
    ASSERT_EQ(contents(queue), expected) << "round " << round;
    // back() must track the newest push even after a wrapped growth.
    ASSERT_EQ(queue.back(), next - 1);
  }
  while (!queue.empty()) {
    ASSERT_EQ(queue.front(), expectedFront++);
    queue.pop_front();
  }
  EXPECT_EQ(expectedFront, next);
}

TEST(RingQueueTest, ReleasesWhatAnElementOwnsWhenItLeaves) {
  RingQueue<std::shared_ptr<int>> queue;
  const auto owned = std::make_shared<int>(7);
  queue.push_back(owned);
  queue.push_back(std::make_shared<int>(8));
  ASSERT_EQ(owned.use_count(), 2);

  queue.pop_front();

  EXPECT_EQ(owned.use_count(), 1);
  EXPECT_EQ(*queue.front(), 8);
}

TEST(RingQueueTest, SwapExchangesContents) {
  RingQueue<int> first;
  RingQueue<int> second;
  for (int value = 0; value < 20; ++value) {
    first.push_back(value);
  }
  first.pop_front();
  second.push_back(100);

  first.swap(second);

  EXPECT_EQ(contents(first), std::vector<int>{100});
  ASSERT_EQ(second.size(), 19U);
  EXPECT_EQ(second.front(), 1);
  EXPECT_EQ(second.back(), 19);
}

}  // namespace
}  // namespace platform
