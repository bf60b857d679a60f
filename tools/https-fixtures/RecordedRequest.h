#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvik::testing {

// One request exactly as the fixture server received it. A value type.
struct RecordedRequest {
  std::string serverName;      // the TLS server name (SNI) the client asked for; "" when none
  std::size_t connection = 0;  // 1 for the server's first connection, 2 for its second, ...
  std::string method;
  std::string target;                                        // path and query as sent
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
  std::string body;

  // The target without its query.
  std::string path() const { return target.substr(0, target.find('?')); }
  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
};

}  // namespace morvik::testing
