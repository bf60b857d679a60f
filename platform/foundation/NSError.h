#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"

namespace platform {

MORVIK_PLATFORM_EXPORT inline constexpr const char* NSLocalizedDescriptionKey = "NSLocalizedDescription";

// An error as the platform reports it: a domain, a code within it and extra
// facts keyed by name. A value type.
class MORVIK_PLATFORM_EXPORT NSError {
public:
  NSError(std::string domain, long code, std::map<std::string, std::string> userInfo = {})
      : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

  const std::string& domain() const { return domain_; }
  long code() const { return code_; }
  const std::map<std::string, std::string>& userInfo() const { return userInfo_; }

  // The NSLocalizedDescriptionKey entry, else the platform's generic text.
  std::string localizedDescription() const;

  friend bool operator==(const NSError&, const NSError&) = default;

private:
  std::string domain_;
  long code_;
  std::map<std::string, std::string> userInfo_;
};

}  // namespace platform
