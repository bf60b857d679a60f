#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/json/JSONSerialization.h"

namespace platform::testing {

// What must hold for any bytes given to the JSON reader: what it accepts
// writes, compact and pretty, and reads back as the same value. The first
// broken promise, or "" when all hold. Shared by the fuzz target and the
// replay of its corpus in the normal test run.
inline std::string brokenJSONInvariant(std::string_view bytes) {
  const JSONSerialization::ReadingOptions fragments{.fragmentsAllowed = true};
  const auto json = JSONSerialization::jsonObject(Data(bytes.data(), bytes.size()), fragments);
  if (!json) return "";
  for (const bool pretty : {false, true}) {
    const auto data = JSONSerialization::data(json.value(), {.prettyPrinted = pretty, .fragmentsAllowed = true});
    if (!data) return "a value the reader accepted could not be written";
    const auto again = JSONSerialization::jsonObject(data.value(), fragments);
    if (!again) return "written text could not be read back";
    if (again.value() != json.value()) return "written text read back as another value";
  }
  return "";
}

}  // namespace platform::testing
