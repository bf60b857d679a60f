#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/network/response/ErrorModel.h"

namespace morvik {

// Why a request gave no model. Two errors are equal when they are the same
// case with equal payloads. A value type.
class NetworkRequestError {
public:
  enum class Kind {
    customErrorCode,          // never produced by the request layer; the case exists for callers
    backendError,             // an error status (not 400, 401, 403) or a transport error, with an ErrorModel body
    decodingFailed,           // a 2xx answer whose body is not the expected model
    invalidRequest,           // status 400, 401 or 403, or a request that could not be formed and was not sent
    internetConnectionError,  // a transport error without an HTTP answer
    unknown,                  // every other outcome
    responseTooLarge,         // a body longer than the request layer takes (NetworkClient::kMaximumBodyLength)
  };

  static NetworkRequestError customErrorCode(int code) { return NetworkRequestError(Kind::customErrorCode, {}, code); }
  static NetworkRequestError backendError(ErrorModel model) {
    return NetworkRequestError(Kind::backendError, std::move(model), 0);
  }
  static NetworkRequestError decodingFailed() { return NetworkRequestError(Kind::decodingFailed); }
  static NetworkRequestError invalidRequest() { return NetworkRequestError(Kind::invalidRequest); }
  static NetworkRequestError internetConnectionError() { return NetworkRequestError(Kind::internetConnectionError); }
  static NetworkRequestError unknown() { return NetworkRequestError(Kind::unknown); }
  static NetworkRequestError responseTooLarge() { return NetworkRequestError(Kind::responseTooLarge); }

  Kind kind() const { return kind_; }
  // Set for backendError only.
  const std::optional<ErrorModel>& backendModel() const { return backendModel_; }
  // Set for customErrorCode only.
  int customCode() const { return customCode_; }

  // Out of line: inlined into the moves of a result holding an error, g++
  // 12 at -O2 takes the moved error's members for uninitialised.
  NetworkRequestError(const NetworkRequestError& other);
  NetworkRequestError(NetworkRequestError&& other) noexcept;
  NetworkRequestError& operator=(const NetworkRequestError& other);
  NetworkRequestError& operator=(NetworkRequestError&& other) noexcept;
  ~NetworkRequestError();

  // The case and its payload, for logs: "backendError(httpCode: nil, code: X, description: Y)".
  std::string description() const;

  friend bool operator==(const NetworkRequestError&, const NetworkRequestError&) = default;

private:
  explicit NetworkRequestError(Kind kind, std::optional<ErrorModel> backendModel = {}, int customCode = 0)
      : kind_(kind), backendModel_(std::move(backendModel)), customCode_(customCode) {}

  Kind kind_;
  std::optional<ErrorModel> backendModel_;
  int customCode_;
};

}  // namespace morvik
