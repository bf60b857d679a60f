/*
 * Keeps pending events in a deque, each tagged with an increasing sequence number. A delivered
 * batch can then be removed by number even after the front has changed.
 */
#include "trailmetrics/EventQueue.h"

#include <utility>

namespace trailmetrics {

std::size_t EventQueue::append(Event event) {
  std::size_t dropped = 0;
  // At capacity the oldest event goes first, so the size never passes capacity.
  if (entries_.size() == capacity) {
    entries_.pop_front();
    dropped = 1;
  }
  entries_.push_back({nextSequence_++, std::move(event)});
  return dropped;
}

std::size_t EventQueue::discardEventsBefore(platform::Date cutoff) {
  return std::erase_if(entries_, [cutoff](const Entry& entry) { return entry.event.timestamp < cutoff; });
}

EventQueue::Batch EventQueue::oldestBatch(std::size_t maximumCount) const {
  Batch batch;
  const TrailProfile::Attributes& profile = entries_.front().event.profile;
  for (const Entry& entry : entries_) {
    // Stops at the first event of another profile, even if later events match, so batches keep
    // queue order.
    if (batch.events.size() == maximumCount || !(entry.event.profile == profile)) break;
    batch.events.push_back(entry.event);
    batch.lastSequence = entry.sequence;
  }
  return batch;
}

void EventQueue::removeThrough(std::uint64_t lastSequence) {
  while (!entries_.empty() && entries_.front().sequence <= lastSequence) entries_.pop_front();
}

}  // namespace trailmetrics
