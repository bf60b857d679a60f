/*
 * Swaps the platform's fatal-error and exception handlers for ones that throw, keeping the
 * replaced handlers.
 */
#include "tests/support/FatalErrorTrap.h"

#include <string_view>

namespace morvik::testing {

// Each setter returns the handler it replaced; those two are stored here and put back by the
// destructor.
FatalErrorTrap::FatalErrorTrap()
    : previousFatalErrorHandler_(platform::setFatalErrorHandler(
          [](std::string_view message) { throw FatalErrorRaised{std::string(message)}; })),
      previousExceptionHandler_(platform::setNSExceptionHandler(
          [](const platform::NSException& exception) { throw NSExceptionRaised{exception}; })) {}

FatalErrorTrap::~FatalErrorTrap() {
  platform::setFatalErrorHandler(std::move(previousFatalErrorHandler_));
  platform::setNSExceptionHandler(std::move(previousExceptionHandler_));
}

}  // namespace morvik::testing
