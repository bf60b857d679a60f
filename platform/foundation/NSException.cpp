/*
 * Routes every raised exception through one replaceable, process-wide handler whose default prints
 * the termination message to standard error and aborts.
 */
#include "platform/foundation/NSException.h"

#include <cstdio>
#include <cstdlib>

#include "platform/swift/ReplaceableHandler.h"

namespace platform {
namespace {

void writeToStandardErrorAndAbort(const NSException& exception) {
  std::fprintf(stderr, "*** Terminating app due to uncaught exception '%s', reason: '%s'\n", exception.name.c_str(),
               exception.reason.c_str());
  std::fflush(stderr);
  std::abort();
}

ReplaceableHandler<void(const NSException&)>& exceptionHandler() {
  // Heap-allocated and never freed, so the handler outlives static destruction and raise keeps
  // working during exit.
  static auto* handler = new ReplaceableHandler<void(const NSException&)>(writeToStandardErrorAndAbort);
  return *handler;
}

}  // namespace

void NSException::raise() const {
  exceptionHandler().current()(*this);
  // Reached only if the installed handler returns; this keeps raise from returning, as its
  // noreturn declaration requires.
  std::abort();
}

NSExceptionHandler setNSExceptionHandler(NSExceptionHandler handler) {
  return exceptionHandler().replace(std::move(handler));
}

}  // namespace platform
