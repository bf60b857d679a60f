#pragma once

#include <string>
#include <vector>

#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/RecordedRequest.h"
#include "tools/stand/RouteTable.h"

namespace morvik::stand {

// The click-stream collector. It accepts the SDK's event batches
//   POST /metrics/inner-partners/morvik-id
// with 200 and keeps them as its server recorded them; what it received is
//   GET /stand/received
// one JSON line per batch, in the order they came.
class Collector {
public:
  static constexpr const char* kUploadPath = "/metrics/inner-partners/morvik-id";
  static constexpr const char* kReceivedPath = "/stand/received";

  // The routes of the collector whose server is `server`, which must outlive
  // every request it answers.
  static RouteTable routes(const testing::HttpsFixtureServer& server);

  // One line per upload among `requests`:
  //   {"path": ..., "headers": {...}, "body": the JSON sent, or its text when it is not JSON}
  static std::string receivedLines(const std::vector<testing::RecordedRequest>& requests);
};

}  // namespace morvik::stand
