#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace morvik::testing {

// The fuzzer's input as text.
inline std::string_view fuzzInput(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A target's verdict on one input: a broken promise stops the fuzzer, which
// keeps the input as a crash.
inline void stopOnBrokenPromise(const std::string& broken) {
  if (!broken.empty()) {
    std::fprintf(stderr, "%s\n", broken.c_str());
    __builtin_trap();
  }
}

}  // namespace morvik::testing
