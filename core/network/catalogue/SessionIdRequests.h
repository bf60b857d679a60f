#pragma once

#include <string>
#include <utility>

#include "core/network/request/RequestModelProtocol.h"

namespace morvik {

// The two session requests to the identity server: the four-header set and
// the JSON body {"id": session identifier}.
class SessionIdRequest : public RequestModelProtocol {
public:
  explicit SessionIdRequest(std::string sessionId) : sessionId_(std::move(sessionId)) {}

  std::optional<HTTPHeaders> headers() const override { return defaultHeaders(); }
  std::optional<HTTPBody> body() const override;

private:
  std::string sessionId_;
};

// Keeps a session alive: a GET that carries the JSON body.
class SessionIdUpdateRequest final : public SessionIdRequest {
public:
  using SessionIdRequest::SessionIdRequest;
  std::string path() const override;
};

// Ends a session.
class SessionIdTerminateRequest final : public SessionIdRequest {
public:
  using SessionIdRequest::SessionIdRequest;
  std::string path() const override;
  HTTPMethod method() const override { return HTTPMethod::post; }
};

}  // namespace morvik
