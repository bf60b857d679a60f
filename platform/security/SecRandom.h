#pragma once

#include <cstddef>

#include "platform/PlatformExport.h"
#include "platform/security/SecBase.h"

namespace platform {

// The platform's random-number generator handle; only the default exists.
struct SecRandom;
using SecRandomRef = const SecRandom*;
MORVIK_PLATFORM_EXPORT inline constexpr SecRandomRef kSecRandomDefault = nullptr;

// Fills `count` bytes at `bytes` from the system's cryptographically secure
// generator. On failure returns an error status and leaves the bytes as they
// were. Thread-safe.
MORVIK_PLATFORM_EXPORT OSStatus SecRandomCopyBytes(SecRandomRef generator, std::size_t count, void* bytes);

}  // namespace platform
