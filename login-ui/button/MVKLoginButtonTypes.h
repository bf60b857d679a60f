#pragma once

#include <optional>

#include "core/api/RawValueEnumeration.h"

namespace morvik {

// The login button's two looks.
enum class MVKLoginButtonStyle : int {
  // Green filled, white logo and title.
  green = 0,
  // White with a grey border, green logo, black title.
  white = 1,
};

// Which title the button shows beside its logo.
enum class MVKLoginButtonTextType : int {
  morvikId = 0,
  loginWithMorvikId = 1,
  fillWithMorvikId = 2,
  continueWithMorvikId = 3,
};

// The corners: square, rounded by 4 points, or a capsule of half the height.
enum class MVKCornerRadiusStyle : int {
  square = 0,
  rounded = 1,
  capsule = 2,
};

// The case of a raw value; nil outside the listed values.
constexpr std::optional<MVKLoginButtonStyle> MVKLoginButtonStyleFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKLoginButtonStyle::white);
}
constexpr std::optional<MVKLoginButtonTextType> MVKLoginButtonTextTypeFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKLoginButtonTextType::continueWithMorvikId);
}
constexpr std::optional<MVKCornerRadiusStyle> MVKCornerRadiusStyleFromRawValue(int rawValue) {
  return enumerationFromRawValue(rawValue, MVKCornerRadiusStyle::capsule);
}

}  // namespace morvik
