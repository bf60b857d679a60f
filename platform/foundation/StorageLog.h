#pragma once

#include <string_view>

namespace platform {

// Reports a fault the stores of this layer recover from on their own (a
// damaged file set aside, a write that did not reach the disk), so that it
// is seen without reaching the caller as a failure.
void logStorageFault(std::string_view category, std::string_view message);

}  // namespace platform
