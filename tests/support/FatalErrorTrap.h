#pragma once

#include <string>

#include "platform/foundation/NSException.h"
#include "platform/swift/FatalError.h"

namespace morvik::testing {

// Thrown in place of a fatal stop while a FatalErrorTrap is alive.
struct FatalErrorRaised {
  std::string message;
};

// Thrown in place of a raised platform exception while a FatalErrorTrap is alive.
struct NSExceptionRaised {
  platform::NSException exception;
};

// Turns fatal stops and raised platform exceptions into C++ exceptions for
// the lifetime of the object, so a test can expect them with EXPECT_THROW.
// Only for code with no noexcept frame or C callback between the stop and
// the test; use a death test for the rest. Restores the previous handlers.
class FatalErrorTrap {
public:
  FatalErrorTrap();
  ~FatalErrorTrap();
  FatalErrorTrap(const FatalErrorTrap&) = delete;
  FatalErrorTrap& operator=(const FatalErrorTrap&) = delete;

private:
  platform::FatalErrorHandler previousFatalErrorHandler_;
  platform::NSExceptionHandler previousExceptionHandler_;
};

}  // namespace morvik::testing
