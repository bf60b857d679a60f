#pragma once

#include <map>
#include <string>

#include "tools/https-fixtures/FixtureAnswer.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/RecordedRequest.h"

namespace morvik::stand {

// Which handler answers a request of one stand server, by method and path
// (the target without its query). An unknown path gets 404 and a known path
// asked with another method 405, each with an error body. Filled before the
// server starts and only read afterwards, so connections may answer through
// it at the same time.
class RouteTable {
public:
  using Handler = testing::HttpsFixtureServer::Handler;

  void add(const std::string& method, const std::string& path, Handler handler);
  testing::FixtureAnswer answer(const testing::RecordedRequest& request) const;

private:
  std::map<std::string, std::map<std::string, Handler>> handlersByPath_;
};

}  // namespace morvik::stand
