#pragma once

#include <string_view>

namespace platform {

// Stops the process for an unrecoverable programming error: the message goes
// to standard error, then the process aborts. Callable from any thread.
[[noreturn]] void fatalError(std::string_view message);

}  // namespace platform
