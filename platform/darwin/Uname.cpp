/*
 * Routes `uname()` through a process-wide replaceable handler whose default reads the C library's
 * `uname`; `setUnameProvider` swaps it and returns the previous one.
 */
#include "platform/darwin/Uname.h"

#include <sys/utsname.h>

#include "platform/swift/ReplaceableHandler.h"

namespace platform {
namespace {

UtsName systemUname() {
  struct utsname names {};
  if (::uname(&names) != 0) {
    // A failing system call gives all-empty names.
    return {};
  }
  return {names.sysname, names.nodename, names.release, names.version, names.machine};
}

ReplaceableHandler<UtsName()>& unameProvider() {
  static auto* provider = new ReplaceableHandler<UtsName()>(systemUname);
  return *provider;
}

}  // namespace

UtsName uname() { return unameProvider().current()(); }

UnameProvider setUnameProvider(UnameProvider provider) { return unameProvider().replace(std::move(provider)); }

}  // namespace platform
