/*
 * Converts stored colours to extended sRGB components and compares colour references. Grey copies
 * its white value into three channels. Display P3 goes through linear light: each channel is
 * decoded with the shared curve, mixed by a fixed matrix, then re-encoded. Extended sRGB passes
 * through unchanged, and alpha is never converted.
 */
#include "platform/coregraphics/CGColor.h"

#include <cmath>

namespace platform {
namespace {

// The sRGB transfer curve, mirrored for the negative values of extended sRGB;
// Display P3 shares it.
CGFloat toLinear(CGFloat encoded) {
  const CGFloat magnitude = std::abs(encoded);
  // Example: encoded 0.5 is above 0.04045, so it becomes ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214;
  // copysign maps −0.5 to −0.214.
  const CGFloat linear = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
  return std::copysign(linear, encoded);
}

CGFloat toEncoded(CGFloat linear) {
  const CGFloat magnitude = std::abs(linear);
  const CGFloat encoded = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
  return std::copysign(encoded, linear);
}

}  // namespace

std::array<CGFloat, 4> CGColor::sRGBComponents() const {
  switch (space_) {
    case CGColorSpace::extendedGray:
      return {components_[0], components_[0], components_[0], components_[1]};
    case CGColorSpace::displayP3: {
      // Linear Display P3 to linear sRGB (both D65).
      const CGFloat red = toLinear(components_[0]);
      const CGFloat green = toLinear(components_[1]);
      const CGFloat blue = toLinear(components_[2]);
      // Saturated P3 colours come out below 0 or above 1 here; nothing is clamped at this stage.
      return {toEncoded(1.2249401763 * red - 0.2249401763 * green),
              toEncoded(-0.0420569547 * red + 1.0420569547 * green),
              toEncoded(-0.0196375546 * red - 0.0786360455 * green + 1.0982736001 * blue), components_[3]};
    }
    case CGColorSpace::extendedSRGB:
      break;
  }
  // Reached for extended sRGB, whose first four components are returned as stored.
  return {components_[0], components_[1], components_[2], components_[3]};
}

bool CGColorEqualToColor(const CGColorRef& first, const CGColorRef& second) {
  if (!first || !second) {
    // True when both are null, false when only one is.
    return !first && !second;
  }
  return *first == *second;
}

}  // namespace platform
