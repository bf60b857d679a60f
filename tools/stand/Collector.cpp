/*
 * Serves the collector's two routes. Uploads are answered 200 with an empty object and are not
 * stored here. The received listing rebuilds its lines on every request from all the requests the
 * server has recorded, picking out uploads by method and path and turning each into one JSON line.
 */
#include "tools/stand/Collector.h"

#include <nlohmann/json.hpp>

#include "tools/stand/JsonAnswers.h"

namespace morvik::stand {
namespace {

bool isUpload(const testing::RecordedRequest& request) {
  return request.method == "POST" && request.path() == Collector::kUploadPath;
}

nlohmann::json receivedLine(const testing::RecordedRequest& upload) {
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : upload.headers) {
    headers[name] = value;
  }
  // A body that is not JSON is kept as its raw text, so the line still records what was sent.
  nlohmann::json body = nlohmann::json::parse(upload.body, nullptr, false);
  if (body.is_discarded()) {
    body = upload.body;
  }
  return {{"path", upload.target}, {"headers", std::move(headers)}, {"body", std::move(body)}};
}

}  // namespace

RouteTable Collector::routes(const testing::HttpsFixtureServer& server) {
  RouteTable routes;
  routes.add("POST", kUploadPath,
             [](const testing::RecordedRequest&) { return jsonAnswer(200, nlohmann::json::object()); });
  routes.add("GET", kReceivedPath, [&server](const testing::RecordedRequest&) {
    return testing::FixtureAnswer::text(200, receivedLines(server.requests()), "application/x-ndjson");
  });
  return routes;
}

std::string Collector::receivedLines(const std::vector<testing::RecordedRequest>& requests) {
  std::string lines;
  for (const auto& request : requests) {
    if (isUpload(request)) {
      lines += jsonText(receivedLine(request)) + "\n";
    }
  }
  return lines;
}

}  // namespace morvik::stand
