#pragma once

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// The standard containers JSON coding knows: optionals (null when absent),
// vectors (arrays) and maps keyed by strings (objects).
template <typename T>
struct MORVIK_PLATFORM_EXPORT IsOptionalType : std::false_type {};
template <typename T>
struct IsOptionalType<std::optional<T>> : std::true_type {};
template <typename T>
concept OptionalType = IsOptionalType<T>::value;

template <typename T>
struct MORVIK_PLATFORM_EXPORT IsVectorType : std::false_type {};
template <typename T, typename Allocator>
struct IsVectorType<std::vector<T, Allocator>> : std::true_type {};
template <typename T>
concept VectorType = IsVectorType<T>::value;

template <typename T>
struct MORVIK_PLATFORM_EXPORT IsStringMapType : std::false_type {};
template <typename T, typename Compare, typename Allocator>
struct IsStringMapType<std::map<std::string, T, Compare, Allocator>> : std::true_type {};
template <typename T>
concept StringMapType = IsStringMapType<T>::value;

// Signed integers: the only integers JSON coding takes (bool is not one).
template <typename T>
concept SignedInteger = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>;

}  // namespace platform
