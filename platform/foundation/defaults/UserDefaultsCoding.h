#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/swift/Result.h"

namespace platform {

// How a domain file keeps a value: an object with one member named after its
// type: {"bool": true}, {"int": 3}, {"double": 0.5}, {"string": "…"},
// {"data": "<base64>"}, {"date": <seconds since 2001-01-01>}. Doubles JSON
// has no number for are the texts "inf", "-inf" and "nan".
nlohmann::json encodeUserDefaultsValue(const UserDefaultsValue& value);

// The value, or why it cannot be read.
Result<UserDefaultsValue, std::string> decodeUserDefaultsValue(const nlohmann::json& tagged);

}  // namespace platform
