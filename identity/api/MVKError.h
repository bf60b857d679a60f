#pragma once

#include <optional>
#include <string>

#include "core/api/Export.h"

namespace morvik {

// The kinds of failure the SDK reports to a partner.
enum class MVKErrorType {
  serviceError,
  serviceNotAvailable,
  requiredRelogin,
  unknown,
  linkIsNotValid,
};

// A failure reported to a partner (app-token refresh, partner single sign-on):
// its kind and the string-table text of that kind. The SDK makes them; a
// partner only reads and compares them. An immutable value.
class MORVIK_EXPORT MVKError {
public:
  explicit MVKError(MVKErrorType type);

  const std::optional<std::string>& message() const { return message_; }
  MVKErrorType type() const { return type_; }

  // Same message (both absent counts as same) and same kind.
  friend bool operator==(const MVKError&, const MVKError&) = default;

private:
  std::optional<std::string> message_;
  MVKErrorType type_;
};

}  // namespace morvik
