#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/https-fixtures/FixtureAnswer.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/RecordedRequest.h"

namespace morvik::testing {

// The stand's click-stream collector on a fixture server: it answers uploads
// on the analytics path (200 unless the test scripts otherwise; it takes the
// server's fallback handler, so other unscripted paths get a 404) and lists
// the uploads that arrived, read back from the click-stream wire format
// (trailmetrics/Event.h). A body that is not that format reads as an upload
// without events.
//
//   ClickStreamCollector collector(server());
//   analytics->sendEvent(AnalyticsEvent::loginShow, {});
//   clock.advance(trailmetrics::Trail::flushDelay);
//   clock.pumpUntil([&] { return collector.events().size() == 1; });
//
// Scripting is thread-safe; the record is read afresh on each call. Lives as
// long as the server serves.
class ClickStreamCollector {
public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> properties;
  };
  struct Upload {
    RecordedRequest request;
    std::string apiKey;
    std::optional<std::string> userLoginId;
    std::vector<Event> events;
  };

  explicit ClickStreamCollector(HttpsFixtureServer& server);
  ClickStreamCollector(const ClickStreamCollector&) = delete;
  ClickStreamCollector& operator=(const ClickStreamCollector&) = delete;

  // The next uploads get these answers, in order; the ones after them a 200.
  void answerNextUploads(std::vector<FixtureAnswer> answers);

  // The path of the analytics upload in the string table.
  static const std::string& path();

  std::vector<Upload> uploads() const;
  // The events of every upload, in the order they arrived.
  std::vector<Event> events() const;

private:
  struct Script {
    std::mutex mutex;
    std::deque<FixtureAnswer> answers;
  };

  HttpsFixtureServer& server_;
  std::shared_ptr<Script> script_ = std::make_shared<Script>();
};

}  // namespace morvik::testing
