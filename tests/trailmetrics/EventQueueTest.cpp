/*
 * Tests the bounded event queue: appends beyond capacity drop the oldest event and report how many
 * were dropped. Batches take the oldest run of events sharing one profile, up to a maximum.
 * removeThrough deletes by the sequence a batch recorded, so events appended or dropped after the
 * batch was taken are handled correctly, and discardEventsBefore removes events by timestamp
 * wherever they stand in the queue.
 */
#include "trailmetrics/EventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trailmetrics {
namespace {

// A fixed base time, so each test states timestamps as offsets from it.
const platform::Date kStart = platform::Date::fromTimeIntervalSince1970(1714564800);

// The id equals the name, so the names given in a test also identify the events; passing another
// login id puts the event under a different profile.
Event event(const std::string& name, platform::TimeInterval secondsAfterStart = 0,
            std::optional<std::string> userLoginId = "partner-1") {
  return Event{.id = name,
               .name = name,
               .timestamp = kStart + secondsAfterStart,
               .profile = {.userLoginId = std::move(userLoginId)}};
}

std::vector<std::string> names(const EventQueue::Batch& batch) {
  std::vector<std::string> result;
  for (const Event& each : batch.events) result.push_back(each.name);
  return result;
}

TEST(EventQueueTest, AFullQueueDropsItsOldestEventForTheNewOne) {
  EventQueue queue;
  for (std::size_t index = 0; index < EventQueue::capacity; ++index) {
    ASSERT_EQ(queue.append(event("e" + std::to_string(index))), 0u);
  }

  // The return value is the count dropped: 0 while there is room, 1 once full.
  EXPECT_EQ(queue.append(event("newest")), 1u);

  EXPECT_EQ(queue.count(), EventQueue::capacity);
  EXPECT_EQ(queue.oldestBatch(1).events.front().name, "e1");
}

TEST(EventQueueTest, ABatchHoldsTheOldestEventsOfOneProfileUpToTheMaximum) {
  EventQueue queue;
  queue.append(event("a1"));
  queue.append(event("a2"));
  queue.append(event("a3"));
  queue.append(event("b1", 0, "other"));
  queue.append(event("a4"));

  // The batch stops at b1, so a4 is left out even with a maximum of 50: only the leading run of
  // one profile is taken.
  EXPECT_EQ(names(queue.oldestBatch(2)), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(names(queue.oldestBatch(50)), (std::vector<std::string>{"a1", "a2", "a3"}));
}

TEST(EventQueueTest, RemovingADeliveredBatchKeepsEventsQueuedAfterItWasTaken) {
  EventQueue queue;
  queue.append(event("a1"));
  queue.append(event("a2"));
  const EventQueue::Batch batch = queue.oldestBatch(50);
  queue.append(event("a3"));

  // Only events up to the batch's last sequence are removed; a3, appended later, stays.
  queue.removeThrough(batch.lastSequence);

  EXPECT_EQ(names(queue.oldestBatch(50)), (std::vector<std::string>{"a3"}));
}

TEST(EventQueueTest, RemovingABatchWhoseEventsWereDroppedMeanwhileKeepsTheRest) {
  EventQueue queue;
  for (std::size_t index = 0; index < EventQueue::capacity; ++index) {
    queue.append(event("e" + std::to_string(index)));
  }
  const EventQueue::Batch batch = queue.oldestBatch(2);  // e0, e1
  queue.append(event("x"));                              // drops e0

  // e0 is already gone, so only e1 is removed: capacity after x, minus one.
  queue.removeThrough(batch.lastSequence);

  EXPECT_EQ(queue.count(), EventQueue::capacity - 1);
  EXPECT_EQ(queue.oldestBatch(1).events.front().name, "e2");
}

TEST(EventQueueTest, DiscardsOldEventsWhereverTheyStand) {
  EventQueue queue;
  queue.append(event("recent", 100));
  queue.append(event("old", 10));
  queue.append(event("cutoff", 50));

  // Only "old" at offset 10 is removed; "cutoff" at exactly 50 stays, so the bound is strictly
  // before.
  EXPECT_EQ(queue.discardEventsBefore(kStart + 50), 1u);

  // The survivors keep their append order, not timestamp order.
  EXPECT_EQ(names(queue.oldestBatch(50)), (std::vector<std::string>{"recent", "cutoff"}));
}

}  // namespace
}  // namespace trailmetrics
