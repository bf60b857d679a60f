/*
 * Sends fatal stops through a replaceable handler. The built-in handler writes the message to
 * standard error and aborts, and fatalError itself aborts if a replacement handler returns.
 */
#include "platform/swift/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "platform/swift/ReplaceableHandler.h"

namespace platform {
namespace {

void writeToStandardErrorAndAbort(std::string_view message) {
  std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

ReplaceableHandler<void(std::string_view)>& fatalErrorHandler() {
  // The handler object is leaked, so it stays usable during static destruction, for example when
  // another thread stops while the process exits.
  static auto* handler = new ReplaceableHandler<void(std::string_view)>(writeToStandardErrorAndAbort);
  return *handler;
}

}  // namespace

void fatalError(std::string_view message) {
  fatalErrorHandler().current()(message);
  // This line runs only when a replacement handler returns normally; it keeps the [[noreturn]]
  // promise.
  std::abort();
}

FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler) {
  return fatalErrorHandler().replace(std::move(handler));
}

}  // namespace platform
