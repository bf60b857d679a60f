#pragma once

#include <cstdint>

namespace platform {

using CC_LONG = std::uint32_t;

inline constexpr int CC_SHA256_DIGEST_LENGTH = 32;

// SHA-256 of `length` bytes at `data`, written to `digest`
// (CC_SHA256_DIGEST_LENGTH bytes); returns `digest`. Thread-safe.
unsigned char* CC_SHA256(const void* data, CC_LONG length, unsigned char* digest);

}  // namespace platform
