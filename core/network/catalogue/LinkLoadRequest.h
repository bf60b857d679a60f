#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// GET a link as it is (no path added): an image, or the cabinet's
// native-URL page. A link that is missing, does not form a URL or is no
// http(s) address gives no request at all (invalidRequest): it never falls
// back to another server.
class LinkLoadRequest final : public RequestModelProtocol {
public:
  LinkLoadRequest(std::optional<std::string> link, double timeout) : link_(std::move(link)), timeout_(timeout) {}

  std::optional<platform::URL> baseUrl() const override { return linkBaseUrl(link_); }
  std::string path() const override { return {}; }
  double timeout() const override { return timeout_; }

private:
  std::optional<std::string> link_;
  double timeout_;
};

}  // namespace morvik
