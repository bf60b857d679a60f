#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UITraitCollection.h"

namespace platform {

// A colour as UI code holds it: a fixed colour in a colour space, or a
// dynamic colour that a provider picks per trait collection.
//
// Colours are immutable and shared. `cgColor` resolves a dynamic colour with
// `UITraitCollection::current()` and is fixed from then on, so a layer given a
// CGColor does not follow later style changes. Fixed colours are equal when
// their space and components are; dynamic colours when both their light and
// dark values are. Safe to read from any thread; the dynamic providers run
// on the thread that resolves.
class MORVIK_PLATFORM_EXPORT UIColor : public NSObject {
public:
  using Provider = std::function<std::shared_ptr<UIColor>(const UITraitCollection&)>;

  struct RGBA {
    CGFloat red = 0, green = 0, blue = 0, alpha = 0;
  };
  struct HSBA {
    CGFloat hue = 0, saturation = 0, brightness = 0, alpha = 0;
  };

  explicit UIColor(CGColorRef fixed) : fixed_(std::move(fixed)) {}
  explicit UIColor(Provider provider) : provider_(std::move(provider)) {}

  // Extended sRGB; components outside 0…1 are kept.
  static std::shared_ptr<UIColor> withRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  // Grey: two components.
  static std::shared_ptr<UIColor> withWhite(CGFloat white, CGFloat alpha);
  static std::shared_ptr<UIColor> withDisplayP3(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  // Each value is clamped to 0…1 first; gives an sRGB colour.
  static std::shared_ptr<UIColor> withHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha);
  static std::shared_ptr<UIColor> dynamic(Provider provider);

  // The platform's named colours, each one object for the process.
  static const std::shared_ptr<UIColor>& white();
  static const std::shared_ptr<UIColor>& black();
  static const std::shared_ptr<UIColor>& clear();
  static const std::shared_ptr<UIColor>& gray();
  static const std::shared_ptr<UIColor>& systemGray();
  static const std::shared_ptr<UIColor>& systemBlue();
  static const std::shared_ptr<UIColor>& systemBackground();
  // Text on the system background: black in light style, white in dark.
  static const std::shared_ptr<UIColor>& label();

  bool isDynamic() const { return !fixed_; }
  // The fixed colour for `traits` (a fixed colour answers itself).
  std::shared_ptr<UIColor> resolvedColor(const UITraitCollection& traits) const;
  // The same colour at another alpha; a dynamic colour stays dynamic.
  std::shared_ptr<UIColor> withAlphaComponent(CGFloat alpha) const;
  CGColorRef cgColor() const;

  // Components of the colour resolved for the current traits, in extended
  // sRGB. Always answer, as every colour here converts to RGB.
  RGBA rgba() const;
  HSBA hsba() const;
  // The grey value, only for colours made in the grey space.
  std::optional<std::pair<CGFloat, CGFloat>> whiteAndAlpha() const;

  bool isEqual(const NSObject& other) const override;

private:
  CGColorRef fixed_;
  Provider provider_;
};

}  // namespace platform
