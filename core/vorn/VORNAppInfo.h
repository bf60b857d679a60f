#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace morvik {

// One banking application of the group as the SDK opens and lists it.
// A value type.
struct VORNAppInfo {
  // Opened by its one URL scheme.
  struct Stable {
    std::string scheme;
    friend bool operator==(const Stable&, const Stable&) = default;
  };
  // Candidate schemes, tried in order until one opens.
  struct Unstable {
    std::vector<std::string> schemes;
    friend bool operator==(const Unstable&, const Unstable&) = default;
  };
  using AppType = std::variant<Stable, Unstable>;

  std::string icon;
  std::string name;
  AppType type;
  std::optional<std::string> description;

  friend bool operator==(const VORNAppInfo&, const VORNAppInfo&) = default;
};

}  // namespace morvik
