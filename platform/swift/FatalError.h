#pragma once

#include <functional>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// Receives the message of every fatal stop. It must not return normally: if
// it does, the process aborts anyway. A test handler may throw to observe a
// stop, but only where no noexcept frame or C callback (libcurl, OpenSSL,
// ICU) lies between the stop and the test; use a death test there.
using FatalErrorHandler = std::function<void(std::string_view message)>;

// Stops the process for an unrecoverable programming error, like the
// language's fatalError: the handler runs, then the process aborts.
// Callable from any thread.
[[noreturn]] MORVIK_PLATFORM_EXPORT void fatalError(std::string_view message);

// Installs the handler for every thread; an empty handler restores the
// default (the message on standard error, then abort). Returns the handler it
// replaces, empty for the default.
MORVIK_PLATFORM_EXPORT FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler);

}  // namespace platform
