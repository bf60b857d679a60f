#pragma once

#include <string>

namespace morvik {

// Makes the log identifier that ties one login-button session's requests and
// analytics events together.
class LogUidGeneratorProtocol {
public:
  virtual ~LogUidGeneratorProtocol() = default;
  // A fresh identifier: 32 hexadecimal characters, no dashes.
  virtual std::string generate() const = 0;
};

// Stateless; thread-safe.
class LogUidGenerator final : public LogUidGeneratorProtocol {
public:
  std::string generate() const override;
};

}  // namespace morvik
