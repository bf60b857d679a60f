#pragma once

#include <cstdint>

#include "platform/PlatformExport.h"

namespace platform {

// Result codes of the Security framework's calls.
using OSStatus = std::int32_t;

MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecSuccess = 0;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecIO = -36;     // the store could not be read or written
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecParam = -50;  // a missing or malformed argument or attribute
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecInternalComponent = -2070;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecDuplicateItem = -25299;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecItemNotFound = -25300;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecMissingEntitlement = -34018;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecHostNameMismatch = -67602;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecCertificateExpired = -67818;
MORVIK_PLATFORM_EXPORT inline constexpr OSStatus errSecNotTrusted = -67843;

}  // namespace platform
