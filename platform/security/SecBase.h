#pragma once

#include <cstdint>

namespace platform {

// Result codes of the Security framework's calls.
using OSStatus = std::int32_t;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecIO = -36;                  // the store could not be read or written
inline constexpr OSStatus errSecParam = -50;               // a missing or malformed argument or attribute
inline constexpr OSStatus errSecInternalComponent = -2070;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
inline constexpr OSStatus errSecMissingEntitlement = -34018;
inline constexpr OSStatus errSecHostNameMismatch = -67602;
inline constexpr OSStatus errSecCertificateExpired = -67818;
inline constexpr OSStatus errSecNotTrusted = -67843;

}  // namespace platform
