#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/foundation/Date.h"
#include "trailmetrics/Event.h"

namespace trailmetrics {

// The events waiting for upload, oldest first, at most `capacity` of them: a
// collector that stays down cannot grow memory without limit. When full, the
// oldest event makes room for the new one (it is the nearest to the age
// limit, and the newest steps of a login tell the most).
// An upload takes a batch from the front and, once delivered, removes it by
// its sequence number, so events dropped meanwhile are simply not there.
// Not thread-safe: the client uses it on the main thread.
class EventQueue {
public:
  static constexpr std::size_t capacity = 1000;

  struct Batch {
    std::vector<Event> events;
    // Every queued event up to this one belongs to the batch.
    std::uint64_t lastSequence = 0;
  };

  // Returns how many old events were dropped to make room (0 or 1).
  std::size_t append(Event event);

  // Removes the events stamped before `cutoff`; returns how many.
  std::size_t discardEventsBefore(platform::Date cutoff);

  // Up to `maximumCount` of the oldest events that share the oldest event's
  // profile. Precondition: not empty.
  Batch oldestBatch(std::size_t maximumCount) const;

  // Removes the events of a delivered batch that are still queued.
  void removeThrough(std::uint64_t lastSequence);

  std::size_t count() const { return entries_.size(); }
  bool isEmpty() const { return entries_.empty(); }

private:
  struct Entry {
    std::uint64_t sequence;
    Event event;
  };

  std::deque<Entry> entries_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace trailmetrics
