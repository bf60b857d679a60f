/*
 * Reads what the test's code reported by flushing through a marker. flush sends a numbered marker
 * event through the shared analytics service and advances the virtual clock past the client's
 * flush delay. It then pumps until the collector holds the upload that carries that marker.
 * reports maps every non-marker event the collector received back to its AnalyticsEvent by name;
 * events and userLoginId are built on these two.
 */
#include "tests/support/ReportedAnalytics.h"

#include <gtest/gtest.h>

#include "core/settings/StaticStorageService.h"
#include "tests/support/VirtualClock.h"
#include "trailmetrics/Trail.h"

namespace morvik::testing {
namespace {

constexpr const char* kMarkerKey = "testMarker";

// Markers are told apart by the property key alone, whatever event name they were sent under.
bool isMarker(const ClickStreamCollector::Event& event) { return event.properties.contains(kMarkerKey); }

std::optional<AnalyticsEvent> eventNamed(const std::string& eventName) {
  // Tries each code from 0 through personalCabinetProfileScreen and returns the first whose name
  // matches; no match gives nullopt.
  for (int code = 0; code <= static_cast<int>(AnalyticsEvent::personalCabinetProfileScreen); ++code) {
    const auto event = static_cast<AnalyticsEvent>(code);
    if (name(event) == eventName) {
      return event;
    }
  }
  return std::nullopt;
}

}  // namespace

ReportedAnalytics::ReportedAnalytics(HttpsFixtureServer& server) : collector_(server) {}

std::vector<AnalyticsEvent> ReportedAnalytics::events() {
  std::vector<AnalyticsEvent> events;
  for (const Report& report : reports()) {
    events.push_back(report.event);
  }
  return events;
}

std::vector<ReportedAnalytics::Report> ReportedAnalytics::reports() {
  flush();
  std::vector<Report> reports;
  for (const ClickStreamCollector::Event& received : collector_.events()) {
    if (isMarker(received)) {
      continue;
    }
    if (const auto event = eventNamed(received.name)) {
      reports.push_back({*event, received.properties});
    } else {
      // An unknown name fails the test without stopping the reading; the event is left out of the
      // result.
      ADD_FAILURE() << "the collector received an event no one reports: \"" << received.name << "\"";
    }
  }
  return reports;
}

std::optional<std::string> ReportedAnalytics::userLoginId() { return flush().userLoginId; }

ClickStreamCollector::Upload ReportedAnalytics::flush() {
  // Each flush uses a new number, so the upload of an earlier marker is never taken for this
  // one's.
  const std::string marker = std::to_string(++markers_);
  // Sent as loginShow carrying the marker property; isMarker filters it back out of reports.
  StaticStorageService().analyticsService()->sendEvent(AnalyticsEvent::loginShow, {{kMarkerKey, marker}});
  VirtualClock clock;
  // Advancing past the flush delay first lets the client's pending upload fire once pumping
  // starts.
  clock.advance(trailmetrics::Trail::flushDelay);
  ClickStreamCollector::Upload carrier;
  clock.pumpUntil([&] {
    for (ClickStreamCollector::Upload& upload : collector_.uploads()) {
      for (const ClickStreamCollector::Event& event : upload.events) {
        if (isMarker(event) && event.properties.at(kMarkerKey) == marker) {
          // Takes the upload that carried this marker; returning true ends the pumping.
          carrier = std::move(upload);
          return true;
        }
      }
    }
    return false;
  });
  return carrier;
}

}  // namespace morvik::testing
