#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "trailmetrics/AnalyticsNetworking.h"
#include "trailmetrics/EventQueue.h"
#include "trailmetrics/TrailLog.h"
#include "trailmetrics/TrailMetricsProtocol.h"
#include "trailmetrics/TrailProfile.h"

namespace trailmetrics {

// The event sink of a client: queues events (see EventQueue for the bound)
// and uploads them in batches through the host's transport, one upload at a
// time, on this schedule of the main queue:
// - `flushDelay` after an event reaches an idle queue, the oldest batch
//   (at most `maximumBatchSize` events of one profile) goes out;
// - after a delivered batch the next one goes on the next turn;
// - when the application enters the background, a waiting upload goes at
//   once, as the process may not run again for a while;
// - after a failed upload the same events go again after `firstRetryDelay`,
//   doubling with every failure in a row up to `maximumRetryDelay`; a
//   delivered batch brings the delay back to the first.
// Events stamped more than the maximum age ago are discarded when they
// arrive and before every upload.
// Thread-safe: events and suspension may come from any thread and take
// effect on the main queue (at once when called on it). Owned by its
// AnalyticsTools; pending work holds it weakly, so nothing runs once it is gone.
class Trail : public TrailMetricsProtocol, public std::enable_shared_from_this<Trail> {
public:
  static constexpr platform::TimeInterval flushDelay = 2.0;
  static constexpr std::size_t maximumBatchSize = 50;
  static constexpr platform::TimeInterval firstRetryDelay = 5.0;
  static constexpr platform::TimeInterval maximumRetryDelay = 300.0;

  struct Settings {
    std::string apiKey{};
    std::string sdkContext{};
    std::shared_ptr<TrailProfile> profile{};
    std::shared_ptr<AnalyticsNetworking> network{};
    TrailLog log{};
    // Not a positive finite number: no age limit.
    platform::TimeInterval maximumEventAge = 0;
    bool suspended = false;
  };

  static std::shared_ptr<Trail> make(Settings settings);

  // Refuses (and logs) an event that is not writable (see Event).
  void sendEventWithEventName(std::string eventName, std::optional<std::string> eventType,
                              std::map<std::string, std::string> properties,
                              std::optional<platform::CLLocation> location, platform::Date timestamp) override;

  // No new upload starts while suspended; one already under way finishes.
  void suspend();
  void resume();

private:
  explicit Trail(Settings settings);

  void onMainQueue(std::function<void(Trail&)> work);
  void enqueue(Event event);
  void scheduleUpload(platform::TimeInterval delay);
  void applicationDidEnterBackground();
  void uploadOldestBatch();
  void finishUpload(const std::optional<std::string>& failure);
  void discardExpiredEvents();
  bool hasAgeLimit() const;

  Settings settings_;
  // Main thread only from here on.
  EventQueue queue_;
  bool suspended_;
  bool uploadScheduled_ = false;
  // Names the one scheduled upload still wanted; an upload brought forward
  // leaves the earlier schedule behind.
  std::uint64_t uploadTicket_ = 0;
  // The last sequence number of the batch under way.
  std::optional<std::uint64_t> uploadInFlight_;
  platform::TimeInterval retryDelay_ = firstRetryDelay;
};

}  // namespace trailmetrics
