/*
 * Names an object after its dynamic type using the C++ ABI demangler, and prints that name
 * together with the object's address.
 */
#include "platform/objc/NSObject.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace platform {

std::string NSObject::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the mangled name is used as it stands.
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  const std::size_t templateStart = name.find('<');
  // Searches for the last "::" before any template arguments, so "platform::Box<std::string>"
  // gives "Box<std::string>".
  const std::size_t separator = name.rfind("::", templateStart);
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

std::string NSObject::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "<" + className() + ": " + address + ">";
}

}  // namespace platform
