#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// The colour spaces colours are made in: extended sRGB (red, green, blue,
// alpha), extended grey (white, alpha) and Display P3 (red, green, blue, alpha).
enum class CGColorSpace { extendedSRGB, extendedGray, displayP3 };

// A resolved colour: a colour space and its components, alpha last.
// Immutable once made, shared by `CGColorRef`; safe to read from any thread.
class MORVIK_PLATFORM_EXPORT CGColor {
public:
  CGColor(CGColorSpace space, std::vector<CGFloat> components) : space_(space), components_(std::move(components)) {}

  CGColorSpace colorSpace() const { return space_; }
  // Four for the RGB spaces, two for grey: what code that reads colours by
  // component count relies on.
  std::size_t numberOfComponents() const { return components_.size(); }
  const std::vector<CGFloat>& components() const { return components_; }
  CGFloat alpha() const { return components_.back(); }

  // The colour as extended sRGB red, green, blue and alpha: grey spreads to
  // three equal channels, Display P3 is converted.
  std::array<CGFloat, 4> sRGBComponents() const;

  // Equal in the same space with the same components (CGColorEqualToColor).
  friend bool operator==(const CGColor&, const CGColor&) = default;

private:
  CGColorSpace space_;
  std::vector<CGFloat> components_;
};

using CGColorRef = std::shared_ptr<const CGColor>;

// Null-safe equality of two colour references: both absent, or equal colours.
MORVIK_PLATFORM_EXPORT bool CGColorEqualToColor(const CGColorRef& first, const CGColorRef& second);

}  // namespace platform
