#pragma once

#include <string_view>

namespace platform {

// Reports, as an error of the unified log (subsystem "platform", the given
// category), a fault the stores of this layer recover from on their own: a
// damaged file set aside, a write that did not reach the disk. It is seen in
// the log without reaching the caller as a failure.
void logStorageFault(std::string_view category, std::string_view message);

}  // namespace platform
