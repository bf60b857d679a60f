#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// The JSON value model every layer passes around (nlohmann-json). Objects keep
// their keys sorted; numbers remember whether they were written as integers
// (signed or unsigned) or with a fraction. Parse and write JSON text through
// JSONSerialization, and read values through JSONDecoder and KeyedReader:
// nlohmann's own parse, dump, at, get and implicit conversions throw.
using Json = nlohmann::json;

}  // namespace platform
