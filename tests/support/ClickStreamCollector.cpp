/*
 * Serves and reads back click-stream uploads on a fixture server. The constructor takes the
 * server's fallback handler: requests on the analytics path get the next scripted answer from a
 * shared queue, and any other path reaching it gets a 404. answerNextUploads fills that queue.
 * uploads and events reread the server's recorded requests on each call, parsing each
 * analytics-path body as JSON.
 */
#include "tests/support/ClickStreamCollector.h"

#include <iterator>
#include <utility>

#include "core/resources/StringTable.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "platform/foundation/json/Json.h"

namespace morvik::testing {
namespace {

// Yields nothing when the value is not an object, lacks the key, or holds a non-string there.
std::optional<std::string> text(const platform::Json& object, const char* key) {
  if (!object.is_object()) {
    return std::nullopt;
  }
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

ClickStreamCollector::Event readEvent(const platform::Json& event) {
  // A missing or non-string name becomes empty, and only string-valued properties are kept, so
  // {"n":1,"s":"x"} keeps s alone.
  ClickStreamCollector::Event result{.name = text(event, "name").value_or(""), .properties = {}};
  const auto properties = event.find("properties");
  if (properties != event.end() && properties->is_object()) {
    for (const auto& [key, value] : properties->items()) {
      if (value.is_string()) {
        result.properties[key] = value.get<std::string>();
      }
    }
  }
  return result;
}

ClickStreamCollector::Upload readUpload(const RecordedRequest& request) {
  ClickStreamCollector::Upload upload{.request = request, .apiKey = {}, .userLoginId = {}, .events = {}};
  auto document = platform::JSONSerialization::jsonObject(platform::Data::fromString(request.body));
  // A body that does not parse, or is not a JSON object, still counts as an upload, with an empty
  // key, no login id and no events.
  if (!document || !document.value().is_object()) {
    return upload;
  }
  const platform::Json& body = document.value();
  upload.apiKey = text(body, "apiKey").value_or("");
  // userLoginId stays empty when profile is absent, not an object, or has no string userLoginId.
  if (const auto profile = body.find("profile"); profile != body.end()) {
    upload.userLoginId = text(*profile, "userLoginId");
  }
  if (const auto events = body.find("events"); events != body.end() && events->is_array()) {
    for (const platform::Json& event : *events) {
      if (event.is_object()) {
        upload.events.push_back(readEvent(event));
      }
    }
  }
  return upload;
}

}  // namespace

ClickStreamCollector::ClickStreamCollector(HttpsFixtureServer& server) : server_(server) {
  // The handler captures its own shared_ptr to the Script, not this, so the queue stays alive as
  // long as the server keeps the handler.
  server_.setFallbackHandler([script = script_](const RecordedRequest& request) {
    if (request.path() != path()) {
      return FixtureAnswer::text(404, "");
    }
    std::lock_guard lock(script->mutex);
    // With nothing scripted, an analytics upload gets a 200 with an empty body.
    if (script->answers.empty()) {
      return FixtureAnswer::text(200, "");
    }
    // Answers are taken front first, one per analytics request, in the order the handler is
    // called.
    FixtureAnswer answer = std::move(script->answers.front());
    script->answers.pop_front();
    return answer;
  });
}

void ClickStreamCollector::answerNextUploads(std::vector<FixtureAnswer> answers) {
  std::lock_guard lock(script_->mutex);
  script_->answers.insert(script_->answers.end(), std::make_move_iterator(answers.begin()),
                          std::make_move_iterator(answers.end()));
}

const std::string& ClickStreamCollector::path() { return StringTable::text(StringTable::Plain::networkPathsAnalytics); }

std::vector<ClickStreamCollector::Upload> ClickStreamCollector::uploads() const {
  std::vector<Upload> uploads;
  for (const RecordedRequest& request : server_.requests()) {
    if (request.path() == path()) {
      uploads.push_back(readUpload(request));
    }
  }
  return uploads;
}

std::vector<ClickStreamCollector::Event> ClickStreamCollector::events() const {
  std::vector<Event> events;
  for (const Upload& upload : uploads()) {
    events.insert(events.end(), upload.events.begin(), upload.events.end());
  }
  return events;
}

}  // namespace morvik::testing
