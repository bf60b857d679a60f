#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/PlatformExport.h"

namespace platform::solver {

// An unknown of a constraint system: a handle whose copies share one
// identity. A variable holds no value; each solver that sees it reports its
// own value (a layout engine and a temporary fitting engine may solve the
// same variables). Thread-safe to create; a plain value.
class MORVIK_PLATFORM_EXPORT Variable {
public:
  // A variable with a fresh identity.
  Variable();

  std::uint64_t identity() const { return identity_; }

  friend bool operator==(Variable left, Variable right) { return left.identity_ == right.identity_; }
  friend auto operator<=>(Variable left, Variable right) { return left.identity_ <=> right.identity_; }

private:
  std::uint64_t identity_;
};

}  // namespace platform::solver

template <>
struct std::hash<platform::solver::Variable> {
  std::size_t operator()(platform::solver::Variable variable) const noexcept {
    return std::hash<std::uint64_t>{}(variable.identity());
  }
};
