/*
 * Reads what the stand's collector received and turns it into events. fetch asks fetchStandListing
 * for the "/stand/received" listing and keeps its lines as batches. events parses every batch anew
 * on each call and collects the named entries under body.events, and contains searches that
 * result, so each contains call parses every batch again.
 */
#include "examples/partner-app/CollectorReport.h"

#include <utility>

#include "examples/partner-app/StandListing.h"
#include "platform/foundation/json/Json.h"

namespace partnerdemo {

platform::Result<CollectorReport, std::string> CollectorReport::fetch(const std::string& collectorHost,
                                                                      std::uint16_t loopbackPort,
                                                                      const std::filesystem::path& authorityPem) {
  using FetchResult = platform::Result<CollectorReport, std::string>;
  auto batches = fetchStandListing(collectorHost, loopbackPort, authorityPem, "/stand/received");
  if (batches.isFailure()) {
    return FetchResult::failure(batches.error());
  }
  return FetchResult::success(CollectorReport{.batches = std::move(batches).value()});
}

std::vector<CollectorReport::Event> CollectorReport::events() const {
  std::vector<Event> events;
  for (const std::string& batch : batches) {
    // Parsed without a callback; a line that does not parse to an object fails the checks below
    // and adds no events.
    const platform::Json line = platform::Json::parse(batch, nullptr, false);
    const platform::Json* uploaded = nullptr;
    // The pointer stays null unless the line has the shape {"body":{"events":...}}; a line such as
    // {"body":{}} is skipped.
    if (line.is_object() && line.contains("body") && line["body"].is_object() && line["body"].contains("events")) {
      uploaded = &line["body"]["events"];
    }
    if (uploaded == nullptr || !uploaded->is_array()) {
      continue;
    }
    for (const platform::Json& event : *uploaded) {
      if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
        continue;
      }
      Event received{.name = event["name"].get<std::string>(), .parameters = {}};
      if (event.contains("properties") && event["properties"].is_object()) {
        // Only string values are kept: {"screen":"main","count":3} gives the parameters {screen:
        // main}.
        for (const auto& [key, value] : event["properties"].items()) {
          if (value.is_string()) {
            received.parameters.emplace(key, value.get<std::string>());
          }
        }
      }
      events.push_back(std::move(received));
    }
  }
  return events;
}

// Each call runs events(), so checking several names parses the batches once per name.
bool CollectorReport::contains(const std::string& eventName) const {
  for (const Event& event : events()) {
    if (event.name == eventName) {
      return true;
    }
  }
  return false;
}

}  // namespace partnerdemo
