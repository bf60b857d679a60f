#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik {

// SDK versions the login button compares itself with: the current one, the
// one that warns and the ones that are refused. Each is read and written
// only when present; a present one of the wrong type spoils the whole record.
// A value type.
struct VersionRestrictions {
  std::optional<std::string> current = std::nullopt;
  std::optional<std::string> warning = std::nullopt;
  std::optional<std::vector<std::string>> criticalList = std::nullopt;

  platform::Json encode(platform::Encoder& encoder) const;

  friend bool operator==(const VersionRestrictions&, const VersionRestrictions&) = default;
};

}  // namespace morvik
