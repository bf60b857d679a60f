/*
 * Defines the error's copy, move and destructor out of line, each defaulted, and renders each case
 * for logs, printing "nil" for absent payload values.
 */
#include "core/network/response/NetworkRequestError.h"

namespace morvik {
namespace {

std::string optionalText(const std::optional<std::string>& text) { return text ? *text : "nil"; }

}  // namespace

// Member-wise, exactly as the implicit versions would be; only their out-of-line placement
// matters.
NetworkRequestError::NetworkRequestError(const NetworkRequestError& other) = default;
NetworkRequestError::NetworkRequestError(NetworkRequestError&& other) noexcept = default;
NetworkRequestError& NetworkRequestError::operator=(const NetworkRequestError& other) = default;
NetworkRequestError& NetworkRequestError::operator=(NetworkRequestError&& other) noexcept = default;
NetworkRequestError::~NetworkRequestError() = default;

std::string NetworkRequestError::description() const {
  switch (kind_) {
    case Kind::customErrorCode:
      // customErrorCode(7) prints "customErrorCode(code: 7)".
      return "customErrorCode(code: " + std::to_string(customCode_) + ")";
    case Kind::backendError: {
      // The backendError factory always sets the model, and no other factory makes this case, so
      // the model is present here.
      const ErrorModel& model = *backendModel_;
      return "backendError(httpCode: " + (model.httpCode ? std::to_string(*model.httpCode) : "nil") +
             ", code: " + optionalText(model.code) + ", description: " + optionalText(model.description) + ")";
    }
    case Kind::decodingFailed:
      return "decodingFailed";
    case Kind::invalidRequest:
      return "invalidRequest";
    case Kind::internetConnectionError:
      return "internetConnectionError";
    case Kind::unknown:
      return "unknown";
    case Kind::responseTooLarge:
      return "responseTooLarge";
  }
  // Reached only if the kind holds a value outside the enumerators.
  return "unknown";
}

}  // namespace morvik
