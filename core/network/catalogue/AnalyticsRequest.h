#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// One batch of click-stream events to the stand's collector: a POST of the
// batch's bytes without header fields of its own.
class AnalyticsRequest final : public RequestModelProtocol {
public:
  explicit AnalyticsRequest(std::optional<platform::Data> batch) : batch_(std::move(batch)) {}

  std::optional<platform::URL> baseUrl() const override;
  std::string path() const override;
  HTTPMethod method() const override { return HTTPMethod::post; }
  std::optional<HTTPHeaders> headers() const override { return std::nullopt; }
  std::optional<HTTPBody> body() const override;

private:
  std::optional<platform::Data> batch_;
};

}  // namespace morvik
