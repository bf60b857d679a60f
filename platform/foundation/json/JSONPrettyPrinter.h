#pragma once

#include <string>

#include "platform/foundation/json/Json.h"

namespace platform {

// The pretty-printed form JSONSerialization and JSONEncoder write: one member
// or element a line, two spaces of indent a level, `"key" : value`, and `{}`
// or `[]` for empty containers. Scalars are written as in the compact form
// (invalid UTF-8 replaced by U+FFFD); slashes are left to the caller.
std::string prettyPrintedJSON(const Json& value);

}  // namespace platform
