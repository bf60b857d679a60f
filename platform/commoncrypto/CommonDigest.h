#pragma once

#include <cstdint>

#include "platform/PlatformExport.h"

namespace platform {

using CC_LONG = std::uint32_t;

MORVIK_PLATFORM_EXPORT inline constexpr int CC_SHA256_DIGEST_LENGTH = 32;

// SHA-256 of `length` bytes at `data`, written to `digest`
// (CC_SHA256_DIGEST_LENGTH bytes); returns `digest`. Thread-safe.
MORVIK_PLATFORM_EXPORT unsigned char* CC_SHA256(const void* data, CC_LONG length, unsigned char* digest);

}  // namespace platform
