#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocation.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "platform/swift/Result.h"
#include "trailmetrics/TrailProfile.h"

namespace trailmetrics {

// One click-stream event as it waits for upload. A value type.
struct Event {
  // A random identifier, the same in every upload of the event: an upload
  // whose answer was lost is sent again, and the collector may see it twice.
  std::string id{};
  std::string name{};
  std::optional<std::string> type{};
  std::map<std::string, std::string> properties{};
  std::optional<platform::CLLocation> location{};
  platform::Date timestamp{};
  // The profile's attributes when the event was queued.
  TrailProfile::Attributes profile{};

  // False when the wire format cannot carry the event: a time stamp or a
  // location that is not a finite number, or a date too far off for whole
  // milliseconds.
  bool isWritable() const;

  class Body;
};

// One upload: events of one profile with the client's API key and SDK
// context. `toData` writes it as one compact JSON object, keys sorted:
//
//   {"apiKey": "<key>",
//    "events": [{"id": "<uuid>",
//                "location": {"horizontalAccuracy": 65.0, "latitude": 55.75,
//                             "longitude": 37.62},
//                "name": "MorvikID Login Show",
//                "properties": {"<key>": "<value>"},
//                "timestamp": 1714564800123,
//                "type": "<event type>"}],
//    "profile": {"applicationLanguage": "ru", "betaFeatures": false,
//                "clientBlock": "...", "hashedDeviceId": "...",
//                "hashedUserId": "...", "userLoginId": "..."},
//    "sdkContext": "default"}
//
// The timestamp counts whole milliseconds since 1970-01-01 UTC. Absent
// profile attributes, event types and locations are left out; texts go out
// as their UTF-8 bytes, "/" unescaped. An immutable value.
class Event::Body {
public:
  Body(std::string apiKey, std::string sdkContext, TrailProfile::Attributes profile, std::vector<Event> events);

  const std::string& apiKey() const { return apiKey_; }
  const std::string& sdkContext() const { return sdkContext_; }
  const TrailProfile::Attributes& profile() const { return profile_; }
  const std::vector<Event>& events() const { return events_; }

  // Fails when an event is not writable.
  platform::Result<platform::Data, platform::JSONSerializationError> toData() const;

private:
  std::string apiKey_;
  std::string sdkContext_;
  TrailProfile::Attributes profile_;
  std::vector<Event> events_;
};

}  // namespace trailmetrics
