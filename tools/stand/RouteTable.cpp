/*
 * Keeps handlers in a map from path to a map from method, so answer can tell an unknown path (404)
 * from a known path asked with another method (405).
 */
#include "tools/stand/RouteTable.h"

#include "tools/stand/JsonAnswers.h"

namespace morvik::stand {

void RouteTable::add(const std::string& method, const std::string& path, Handler handler) {
  // A second add for the same method and path replaces the earlier handler.
  handlersByPath_[path][method] = std::move(handler);
}

testing::FixtureAnswer RouteTable::answer(const testing::RecordedRequest& request) const {
  const auto handlers = handlersByPath_.find(request.path());
  if (handlers == handlersByPath_.end()) {
    return errorAnswer(404, "not_found", "nothing is served at " + request.path());
  }
  const auto handler = handlers->second.find(request.method);
  if (handler == handlers->second.end()) {
    return errorAnswer(405, "method_not_allowed", request.method + " is not served at " + request.path());
  }
  return handler->second(request);
}

}  // namespace morvik::stand
