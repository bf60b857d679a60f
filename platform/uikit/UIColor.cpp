/*
 * Makes and resolves colours: factories wrap either a CGColor (fixed) or a provider (dynamic), and
 * named colours are built once as function-local statics. Resolving follows a provider's answers
 * until a fixed colour is reached, and cgColor, rgba, hsba and whiteAndAlpha read that colour
 * under the current traits. Dynamic colours compare by resolving both under light and dark style.
 */
#include "platform/uikit/UIColor.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::shared_ptr<UIColor> fixedColor(CGColorSpace space, std::vector<CGFloat> components) {
  return make<UIColor>(std::make_shared<const CGColor>(space, std::move(components)));
}

// A default trait collection with only its style set, so that isEqual can resolve a colour for
// each style.
UITraitCollection withStyle(UIUserInterfaceStyle style) {
  UITraitCollection traits;
  traits.userInterfaceStyle = style;
  return traits;
}

// Both colours are captured by value, so the dynamic colour keeps them alive; any style other than
// dark picks the light one.
std::shared_ptr<UIColor> lightAndDark(std::shared_ptr<UIColor> light, std::shared_ptr<UIColor> dark) {
  return UIColor::dynamic([light = std::move(light), dark = std::move(dark)](const UITraitCollection& traits) {
    return traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? dark : light;
  });
}

// Scales 0…255 byte values to 0…1 at full alpha; 122 becomes about 0.478.
std::shared_ptr<UIColor> fromBytes(int red, int green, int blue) {
  return UIColor::withRed(red / 255.0, green / 255.0, blue / 255.0, 1);
}

}  // namespace

std::shared_ptr<UIColor> UIColor::withRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return fixedColor(CGColorSpace::extendedSRGB, {red, green, blue, alpha});
}

std::shared_ptr<UIColor> UIColor::withWhite(CGFloat white, CGFloat alpha) {
  return fixedColor(CGColorSpace::extendedGray, {white, alpha});
}

std::shared_ptr<UIColor> UIColor::withDisplayP3(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return fixedColor(CGColorSpace::displayP3, {red, green, blue, alpha});
}

std::shared_ptr<UIColor> UIColor::withHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
  hue = std::clamp(hue, 0.0, 1.0);
  saturation = std::clamp(saturation, 0.0, 1.0);
  brightness = std::clamp(brightness, 0.0, 1.0);
  alpha = std::clamp(alpha, 0.0, 1.0);
  // Splits hue into six sectors; fmod wraps hue 1 to sector 0, so it gives the same red as hue 0.
  const CGFloat sector = std::fmod(hue * 6, 6);
  const int index = static_cast<int>(sector);
  const CGFloat fraction = sector - index;
  // low, falling and rising are the channel values at a sector's floor, falling edge and rising
  // edge: hue 0.5, saturation 1 and brightness 1 give index 3 and fraction 0, so red 0, green 1,
  // blue 1.
  const CGFloat low = brightness * (1 - saturation);
  const CGFloat falling = brightness * (1 - saturation * fraction);
  const CGFloat rising = brightness * (1 - saturation * (1 - fraction));
  switch (index) {
    case 0:
      return withRed(brightness, rising, low, alpha);
    case 1:
      return withRed(falling, brightness, low, alpha);
    case 2:
      return withRed(low, brightness, rising, alpha);
    case 3:
      return withRed(low, falling, brightness, alpha);
    case 4:
      return withRed(rising, low, brightness, alpha);
    // Only index 5 arrives here, since sector stays below 6.
    default:
      return withRed(brightness, low, falling, alpha);
  }
}

std::shared_ptr<UIColor> UIColor::dynamic(Provider provider) { return make<UIColor>(std::move(provider)); }

const std::shared_ptr<UIColor>& UIColor::white() {
  // Initialised on the first call only; every later call returns the same object.
  static const auto color = withWhite(1, 1);
  return color;
}

const std::shared_ptr<UIColor>& UIColor::black() {
  static const auto color = withWhite(0, 1);
  return color;
}

const std::shared_ptr<UIColor>& UIColor::clear() {
  static const auto color = withWhite(0, 0);
  return color;
}

const std::shared_ptr<UIColor>& UIColor::gray() {
  static const auto color = withWhite(0.5, 1);
  return color;
}

const std::shared_ptr<UIColor>& UIColor::systemGray() {
  static const auto color = fromBytes(142, 142, 147);
  return color;
}

const std::shared_ptr<UIColor>& UIColor::systemBlue() {
  static const auto color = lightAndDark(fromBytes(0, 122, 255), fromBytes(10, 132, 255));
  return color;
}

const std::shared_ptr<UIColor>& UIColor::systemBackground() {
  static const auto color = lightAndDark(white(), black());
  return color;
}

const std::shared_ptr<UIColor>& UIColor::label() {
  static const auto color = lightAndDark(black(), white());
  return color;
}

std::shared_ptr<UIColor> UIColor::resolvedColor(const UITraitCollection& traits) const {
  if (fixed_) {
    // A colour owned by a shared_ptr answers itself; when sharedFrom gives no pointer, a new
    // colour sharing the same CGColor is made.
    if (auto self = std::const_pointer_cast<UIColor>(sharedFrom(this))) {
      return self;
    }
    return make<UIColor>(fixed_);
  }
  // A provider may answer another dynamic colour, so the answer is resolved again until it is
  // fixed; a null answer becomes clear().
  const std::shared_ptr<UIColor> provided = provider_(traits);
  return provided ? provided->resolvedColor(traits) : clear();
}

std::shared_ptr<UIColor> UIColor::withAlphaComponent(CGFloat alpha) const {
  if (fixed_) {
    std::vector<CGFloat> components = fixed_->components();
    // Alpha is the last component in each space used here: fourth for RGB, second for grey.
    components.back() = alpha;
    return fixedColor(fixed_->colorSpace(), std::move(components));
  }
  // Wraps the base provider instead of resolving now, so the result keeps following the traits it
  // is resolved with later; a null base answer stays null, and resolvedColor then gives clear().
  return dynamic([base = provider_, alpha](const UITraitCollection& traits) -> std::shared_ptr<UIColor> {
    const std::shared_ptr<UIColor> provided = base(traits);
    return provided ? provided->resolvedColor(traits)->withAlphaComponent(alpha) : nullptr;
  });
}

// Resolved with the traits current at the call; the returned CGColor does not change afterwards.
CGColorRef UIColor::cgColor() const { return resolvedColor(UITraitCollection::current())->fixed_; }

UIColor::RGBA UIColor::rgba() const {
  const auto [red, green, blue, alpha] = cgColor()->sRGBComponents();
  return {red, green, blue, alpha};
}

UIColor::HSBA UIColor::hsba() const {
  const RGBA color = rgba();
  const CGFloat maximum = std::max({color.red, color.green, color.blue});
  const CGFloat minimum = std::min({color.red, color.green, color.blue});
  const CGFloat range = maximum - minimum;
  // Saturation is range over maximum, and zero for black so that nothing divides by zero; hue
  // stays 0 for greys, whose range is 0.
  HSBA result{0, maximum > 0 ? range / maximum : 0, maximum, color.alpha};
  if (range > 0) {
    CGFloat sector = 0;
    if (maximum == color.red) {
      sector = (color.green - color.blue) / range;
    } else if (maximum == color.green) {
      sector = 2 + (color.blue - color.red) / range;
    } else {
      sector = 4 + (color.red - color.green) / range;
    }
    // Negative sectors wrap into 0…1: magenta (1, 0, 1) has red as its maximum, sector −1, so hue
    // is −1/6 + 1 = 5/6.
    result.hue = sector < 0 ? sector / 6 + 1 : sector / 6;
  }
  return result;
}

std::optional<std::pair<CGFloat, CGFloat>> UIColor::whiteAndAlpha() const {
  const CGColorRef color = cgColor();
  // Colours made in RGB answer nullopt, even when they look grey.
  if (color->colorSpace() != CGColorSpace::extendedGray) {
    return std::nullopt;
  }
  return std::pair{color->components()[0], color->components()[1]};
}

bool UIColor::isEqual(const NSObject& other) const {
  const auto* color = dynamic_cast<const UIColor*>(&other);
  if (color == nullptr || isDynamic() != color->isDynamic()) {
    return false;
  }
  if (!isDynamic()) {
    return *fixed_ == *color->fixed_;
  }
  // Dynamic colours are equal when they agree under light and under dark; no other trait is
  // compared.
  for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
    if (*resolvedColor(withStyle(style))->fixed_ != *color->resolvedColor(withStyle(style))->fixed_) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
