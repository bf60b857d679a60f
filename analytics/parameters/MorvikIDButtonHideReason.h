#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// Why the login button hid itself; its raw value is the analytics "reason".
enum class MorvikIDButtonHideReason {
  blacklist,
  versions,
};

// "blocked" or "version", matched exactly; anything else is nil.
constexpr std::optional<MorvikIDButtonHideReason> MorvikIDButtonHideReasonFromRawValue(std::string_view rawValue) {
  if (rawValue == "blocked") {
    return MorvikIDButtonHideReason::blacklist;
  }
  if (rawValue == "version") {
    return MorvikIDButtonHideReason::versions;
  }
  return std::nullopt;
}

constexpr std::string_view rawValue(MorvikIDButtonHideReason reason) {
  return reason == MorvikIDButtonHideReason::blacklist ? "blocked" : "version";
}

}  // namespace morvik
