/*
 * Runs a client's upload cycle on the main queue. Public calls reach the main queue through
 * onMainQueue. enqueue checks and queues an event, then arms a delayed upload. scheduleUpload
 * posts a timed call guarded by a ticket. uploadOldestBatch sends one batch and records its last
 * sequence number in uploadInFlight_. finishUpload either removes the delivered events and chains
 * the next batch, or reschedules with a doubled delay. The uploadScheduled_ and uploadInFlight_
 * flags keep enqueue and resume from starting a second upload.
 */
#include "trailmetrics/Trail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/DispatchTime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UUID.h"
#include "platform/uikit/UIApplication.h"
#include "trailmetrics/UploadCompletion.h"

namespace trailmetrics {
namespace {

// Rounds to whole seconds for the log: 7.6 becomes "8 s".
std::string describeSeconds(platform::TimeInterval seconds) {
  return std::to_string(static_cast<long long>(std::llround(seconds))) + " s";
}

}  // namespace

std::shared_ptr<Trail> Trail::make(Settings settings) {
  // The constructor is private, so make_shared cannot reach it.
  auto trail = std::shared_ptr<Trail>(new Trail(std::move(settings)));
  platform::NotificationCenter::defaultCenter()->addObserver(
      trail, &Trail::applicationDidEnterBackground,
      std::string(platform::UIApplication::didEnterBackgroundNotification));
  return trail;
}

// settings_ is declared before suspended_, so it is already filled when suspended_ reads it here.
Trail::Trail(Settings settings) : settings_(std::move(settings)), suspended_(settings_.suspended) {}

void Trail::sendEventWithEventName(std::string eventName, std::optional<std::string> eventType,
                                   std::map<std::string, std::string> properties,
                                   std::optional<platform::CLLocation> location, platform::Date timestamp) {
  // The profile snapshot is taken here, on the caller's thread at call time, and not when the
  // event reaches the main queue.
  Event event{.id = platform::UUID().uuidString(),
              .name = std::move(eventName),
              .type = std::move(eventType),
              .properties = std::move(properties),
              .location = std::move(location),
              .timestamp = timestamp,
              .profile = settings_.profile->attributes()};
  onMainQueue([event = std::move(event)](Trail& trail) mutable { trail.enqueue(std::move(event)); });
}

void Trail::suspend() {
  onMainQueue([](Trail& trail) { trail.suspended_ = true; });
}

void Trail::resume() {
  onMainQueue([](Trail& trail) {
    trail.suspended_ = false;
    // Starts an upload only when none is pending or under way and there is something to send. A
    // timer that is still pending will find suspended_ false when it fires.
    if (!trail.uploadScheduled_ && !trail.uploadInFlight_ && !trail.queue_.isEmpty()) {
      trail.scheduleUpload(0);
    }
  });
}

void Trail::onMainQueue(std::function<void(Trail&)> work) {
  if (platform::Thread::isMainThread()) {
    work(*this);
    return;
  }
  // The trail is held weakly, so work posted after the trail is destroyed is dropped.
  platform::DispatchQueue::main()->async([weak = weak_from_this(), work = std::move(work)] {
    if (auto trail = weak.lock()) work(*trail);
  });
}

void Trail::enqueue(Event event) {
  if (!event.isWritable()) {
    settings_.log.write("refused event \"" + event.name + "\": its time stamp or location cannot be written");
    return;
  }
  // The age limit also applies on arrival, so a stale event never takes a slot in the queue.
  if (hasAgeLimit() && event.timestamp < platform::Date() - settings_.maximumEventAge) {
    settings_.log.write("discarded event \"" + event.name + "\": older than the age limit");
    return;
  }
  // The name is copied before the move, for the log line below.
  const std::string name = event.name;
  if (queue_.append(std::move(event)) > 0) {
    settings_.log.write("the queue is full (" + std::to_string(EventQueue::capacity) +
                        " events): dropped the oldest event");
  }
  settings_.log.debug("queued event \"" + name + "\"");
  // Only the first event into an idle queue arms the timer; later events ride on the same upload.
  if (!uploadScheduled_ && !uploadInFlight_ && !suspended_) scheduleUpload(flushDelay);
}

void Trail::scheduleUpload(platform::TimeInterval delay) {
  uploadScheduled_ = true;
  // Each scheduling takes a new ticket. A timer whose ticket is no longer current does nothing;
  // this happens when its upload was brought forward or scheduled again.
  auto upload = [weak = weak_from_this(), ticket = ++uploadTicket_] {
    if (auto trail = weak.lock(); trail && trail->uploadTicket_ == ticket) trail->uploadOldestBatch();
  };
  platform::DispatchQueue::main()->asyncAfter(platform::DispatchTime::now() + delay, std::move(upload));
}

void Trail::applicationDidEnterBackground() {
  onMainQueue([](Trail& trail) {
    // Only a waiting upload is brought forward. Bumping the ticket turns its timer into a no-op.
    if (!trail.uploadScheduled_) return;
    ++trail.uploadTicket_;
    trail.uploadOldestBatch();
  });
}

void Trail::uploadOldestBatch() {
  // Cleared first, so an early return for suspension or a busy upload leaves nothing marked as
  // pending. resume or finishUpload then schedules again.
  uploadScheduled_ = false;
  if (suspended_ || uploadInFlight_) return;
  discardExpiredEvents();
  if (queue_.isEmpty()) return;

  EventQueue::Batch batch = queue_.oldestBatch(maximumBatchSize);
  // The stored sequence number marks the upload as under way and tells finishUpload what to
  // remove.
  uploadInFlight_ = batch.lastSequence;
  settings_.log.debug("uploading " + std::to_string(batch.events.size()) + " events");
  // Every event of the batch shares this profile, because oldestBatch stops at the first event
  // that differs.
  TrailProfile::Attributes profile = batch.events.front().profile;
  const Event::Body body(settings_.apiKey, settings_.sdkContext, std::move(profile), std::move(batch.events));
  settings_.network->send(body, makeUploadCompletion([weak = weak_from_this()](std::optional<std::string> failure) {
                            if (auto trail = weak.lock()) trail->finishUpload(failure);
                          }));
}

void Trail::finishUpload(const std::optional<std::string>& failure) {
  // uploadOldestBatch sets this before sending, and the completion runs once, so a value is
  // present here.
  const std::uint64_t lastSequence = *uploadInFlight_;
  uploadInFlight_.reset();
  if (failure) {
    settings_.log.write("upload failed (" + *failure + "); next attempt in " + describeSeconds(retryDelay_));
    // The retry uses the current delay, then doubles it for the next failure: 5, 10, 20, 40, 80,
    // 160, then 300 s from then on. The batch is rebuilt from the front of the queue when the
    // retry runs.
    scheduleUpload(retryDelay_);
    retryDelay_ = std::min(retryDelay_ * 2, maximumRetryDelay);
    return;
  }
  settings_.log.debug("upload delivered");
  // Events dropped meanwhile by capacity or age are simply gone. Events queued after the batch
  // have higher numbers and stay.
  queue_.removeThrough(lastSequence);
  retryDelay_ = firstRetryDelay;
  if (!queue_.isEmpty()) scheduleUpload(0);
}

void Trail::discardExpiredEvents() {
  if (!hasAgeLimit()) return;
  const std::size_t discarded = queue_.discardEventsBefore(platform::Date() - settings_.maximumEventAge);
  if (discarded > 0) {
    settings_.log.write("discarded " + std::to_string(discarded) + " events older than the age limit");
  }
}

// NaN, infinities, zero and negative values all mean no limit.
bool Trail::hasAgeLimit() const { return std::isfinite(settings_.maximumEventAge) && settings_.maximumEventAge > 0; }

}  // namespace trailmetrics
