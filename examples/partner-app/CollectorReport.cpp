#include "examples/partner-app/CollectorReport.h"

#include "platform/foundation/json/Json.h"
#include "tools/scripted-user/FormHttpClient.h"

#include <sstream>

namespace partnerdemo {

platform::Result<CollectorReport, std::string> CollectorReport::fetch(const std::string& collectorHost,
                                                                      std::uint16_t loopbackPort,
                                                                      const std::filesystem::path& authorityPem) {
  using FetchResult = platform::Result<CollectorReport, std::string>;
  morvik::scripted::FormHttpClient client;
  client.trustOnly(authorityPem);
  client.mapToLoopback(collectorHost, loopbackPort);
  const auto response =
      client.get("https://" + collectorHost + ":" + std::to_string(loopbackPort) + "/stand/received");
  if (response.isFailure()) {
    return FetchResult::failure(response.error());
  }
  if (response.value().statusCode != 200) {
    return FetchResult::failure("the collector answered " + std::to_string(response.value().statusCode));
  }
  CollectorReport report;
  std::istringstream lines(response.value().body);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      report.batches.push_back(line);
    }
  }
  return FetchResult::success(std::move(report));
}

std::vector<CollectorReport::Event> CollectorReport::events() const {
  std::vector<Event> events;
  for (const std::string& batch : batches) {
    const platform::Json line = platform::Json::parse(batch, nullptr, false);
    const platform::Json* uploaded = nullptr;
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

bool CollectorReport::contains(const std::string& eventName) const {
  for (const Event& event : events()) {
    if (event.name == eventName) {
      return true;
    }
  }
  return false;
}

}  // namespace partnerdemo
