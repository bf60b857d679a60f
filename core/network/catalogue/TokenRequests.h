#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// The two app-token requests to the identity server: POSTs whose JSON body
// and header set the app-token service makes.
class TokenRequest : public RequestModelProtocol {
public:
  // Without a body (its encoding failed) the request goes out without one.
  TokenRequest(std::optional<platform::Data> body, HTTPHeaders headers)
      : body_(std::move(body)), headers_(std::move(headers)) {}

  HTTPMethod method() const override { return HTTPMethod::post; }
  std::optional<HTTPHeaders> headers() const override { return headers_; }
  std::optional<HTTPBody> body() const override;

private:
  std::optional<platform::Data> body_;
  HTTPHeaders headers_;
};

// Refreshes the app token.
class AppTokenUpdateRequest final : public TokenRequest {
public:
  using TokenRequest::TokenRequest;
  std::string path() const override;
};

// Exchanges the app token for a partner's access token.
class ExchangeTokenRequest final : public TokenRequest {
public:
  using TokenRequest::TokenRequest;
  std::string path() const override;
};

}  // namespace morvik
