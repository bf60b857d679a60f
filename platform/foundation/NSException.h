#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

MORVIK_PLATFORM_EXPORT inline constexpr std::string_view NSInvalidArgumentException = "NSInvalidArgumentException";
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view NSInternalInconsistencyException =
    "NSInternalInconsistencyException";
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view NSGenericException = "NSGenericException";

// A platform exception: raising one is a programming error that stops the
// process, as an uncaught exception does on the platform. A value type.
struct MORVIK_PLATFORM_EXPORT NSException {
  std::string name;
  std::string reason;

  // Passes the exception to the handler; the process aborts if it returns.
  [[noreturn]] void raise() const;

  friend bool operator==(const NSException&, const NSException&) = default;
};

// Receives every raised exception; the same rules as the fatal-error handler
// hold: it must not return, and a throwing test handler must not unwind
// through noexcept frames or C callbacks.
using NSExceptionHandler = std::function<void(const NSException& exception)>;

// Installs the handler for every thread; an empty handler restores the
// default (the platform's termination message on standard error, then
// abort). Returns the handler it replaces, empty for the default.
MORVIK_PLATFORM_EXPORT NSExceptionHandler setNSExceptionHandler(NSExceptionHandler handler);

}  // namespace platform
