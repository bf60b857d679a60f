/*
 * Turns queued events into the JSON of one upload body. Each event becomes an object through
 * eventJson, where the time stamp conversion is the one step that can refuse it. isWritable runs
 * that conversion and the JSON writer on a single event, so the client can refuse the event before
 * queueing it. Body::toData runs the conversion over every event of a batch and wraps the results
 * with the API key, SDK context and profile.
 */
#include "trailmetrics/Event.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/foundation/json/Json.h"

namespace trailmetrics {
namespace {

using Encoded = platform::Result<platform::Data, platform::JSONSerializationError>;

// An absent value adds no key at all.
void setIfPresent(platform::Json& object, const char* key, const std::optional<std::string>& value) {
  if (value) object[key] = *value;
}

platform::Json profileJson(const TrailProfile::Attributes& profile) {
  platform::Json object = platform::Json::object();
  setIfPresent(object, "applicationLanguage", profile.applicationLanguage);
  setIfPresent(object, "clientBlock", profile.clientBlock);
  setIfPresent(object, "hashedUserId", profile.hashedUserId);
  setIfPresent(object, "hashedDeviceId", profile.hashedDeviceId);
  setIfPresent(object, "userLoginId", profile.userLoginId);
  // betaFeatures is a plain bool, so it is always written, false included.
  object["betaFeatures"] = profile.betaFeatures;
  return object;
}

// Beyond this a double no longer holds whole milliseconds exactly, and the
// cast to an integer would overflow soon after.
constexpr double kLargestExactMilliseconds = 9007199254740992.0;  // 2^53

// Rounds to the nearest millisecond: 1714564800.1234 s gives 1714564800123.4, which is written as
// 1714564800123. NaN, infinities and magnitudes past 2^53 give nullopt. Dates before 1970 that are
// within range come out negative.
std::optional<std::int64_t> millisecondsSince1970(const platform::Date& date) {
  const double milliseconds = std::round(date.timeIntervalSince1970() * 1000.0);
  if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > kLargestExactMilliseconds) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(milliseconds);
}

std::optional<platform::Json> eventJson(const Event& event) {
  const auto timestamp = millisecondsSince1970(event.timestamp);
  // An unwritable time stamp stops the event here. Location values are checked only when the JSON
  // is serialized.
  if (!timestamp) return std::nullopt;
  platform::Json object = {
      {"id", event.id}, {"name", event.name}, {"timestamp", *timestamp}, {"properties", event.properties}};
  setIfPresent(object, "type", event.type);
  if (event.location) {
    const platform::CLLocationCoordinate2D coordinate = event.location->coordinate();
    object["location"] = {{"latitude", coordinate.latitude},
                          {"longitude", coordinate.longitude},
                          {"horizontalAccuracy", event.location->horizontalAccuracy()}};
  }
  return object;
}

}  // namespace

bool Event::isWritable() const {
  auto json = eventJson(*this);
  // Serializes the event inside a one-element array with the same writer that toData uses. A value
  // the writer rejects is caught here, when the event is queued, instead of failing a whole batch
  // later.
  return json && platform::JSONSerialization::data(platform::Json::array({std::move(*json)})).isSuccess();
}

Event::Body::Body(std::string apiKey, std::string sdkContext, TrailProfile::Attributes profile,
                  std::vector<Event> events)
    : apiKey_(std::move(apiKey)),
      sdkContext_(std::move(sdkContext)),
      profile_(std::move(profile)),
      events_(std::move(events)) {}

Encoded Event::Body::toData() const {
  platform::Json events = platform::Json::array();
  for (const Event& event : events_) {
    auto json = eventJson(event);
    // One unwritable event fails the whole body, and the message names it. The events already
    // converted are dropped with the partial array.
    if (!json) {
      return Encoded::failure({"The time stamp of event \"" + event.name + "\" cannot be written."});
    }
    events.push_back(std::move(*json));
  }
  const platform::Json body = {{"apiKey", apiKey_},
                               {"sdkContext", sdkContext_},
                               {"profile", profileJson(profile_)},
                               {"events", std::move(events)}};
  return platform::JSONSerialization::data(body, {.withoutEscapingSlashes = true});
}

}  // namespace trailmetrics
