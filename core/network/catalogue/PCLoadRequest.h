#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// One cabinet widget's data: a POST of {"url": the widget's load link} to
// the stored partner profile link, with the stored user identifier as the
// bearer value. Without a profile link that is an http(s) address the
// request is not sent (invalidRequest): the bearer value never goes to
// another server.
class PCLoadRequest final : public RequestModelProtocol {
public:
  explicit PCLoadRequest(std::string widgetModelUrl) : widgetModelUrl_(std::move(widgetModelUrl)) {}

  const std::string& widgetModelUrl() const { return widgetModelUrl_; }

  std::optional<platform::URL> baseUrl() const override;
  std::string path() const override { return {}; }
  HTTPMethod method() const override { return HTTPMethod::post; }
  // "Authorization": "Bearer " + the user identifier ("nil" when none),
  // "accept" and "Content-Type" (both JSON).
  std::optional<HTTPHeaders> headers() const override;
  std::optional<HTTPBody> body() const override;
  double timeout() const override { return 15.0; }

private:
  std::string widgetModelUrl_;
};

}  // namespace morvik
