#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITraitCollection.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

// How an image draws where a view shows it: as it is, or as a template (its
// alpha mask filled with the view's tint). Automatic is as it is.
enum class UIImageRenderingMode : long { automatic = 0, alwaysOriginal = 1, alwaysTemplate = 2 };

// The stroke weight of a symbol image. Raw values are the platform's.
enum class UIImageSymbolWeight : long {
  unspecified = 0,
  ultraLight,
  thin,
  light,
  regular,
  medium,
  semibold,
  bold,
  heavy,
  black,
};

// How a symbol image is made: its point size (a text size) and weight.
struct MORVIK_PLATFORM_EXPORT UIImageSymbolConfiguration {
  CGFloat pointSize = 17;
  UIImageSymbolWeight weight = UIImageSymbolWeight::regular;
};

// A picture: decoded pixels with the scale they were made for (so that its
// size in points is the pixel size over the scale), how it renders and an
// optional tint. Immutable: the `with…` operations give new images sharing
// the pixels. Shared between threads; drawn on the main thread.
class MORVIK_PLATFORM_EXPORT UIImage : public NSObject {
public:
  // The largest picture decoded, in pixels: bigger ones are refused rather
  // than held in memory.
  static constexpr long long maximumPixelCount = 64LL * 1024 * 1024;

  // `UIImage(data:scale:)`: nil when the bytes are not a whole PNG or JPEG
  // picture, or one larger than the limit above.
  static std::shared_ptr<UIImage> fromData(const Data& data, CGFloat scale = 1);
  // `UIImage(named:in:compatibleWith:)`: the PNG of that name in the bundle
  // (the main bundle when none is given) whose @Nx variant is nearest the
  // traits' display scale (the main screen's when they have none): that
  // scale, else the nearest higher, else the nearest lower. Nil when missing.
  static std::shared_ptr<UIImage> named(std::string_view name, const std::shared_ptr<Bundle>& bundle = nullptr,
                                        const std::optional<UITraitCollection>& traits = std::nullopt);
  // `UIImage(systemName:withConfiguration:)`: a symbol drawn as a template at
  // the screen's scale. Only "chevron.right" exists here; other names give nil.
  static std::shared_ptr<UIImage> systemNamed(std::string_view name,
                                              const UIImageSymbolConfiguration& configuration = {});

  // In points: the pixel size divided by the scale.
  CGSize size() const;
  CGFloat scale() const { return bitmap_->scale(); }
  const RenderedImage& bitmap() const { return *bitmap_; }

  UIImageRenderingMode renderingMode() const { return renderingMode_; }
  std::shared_ptr<UIImage> withRenderingMode(UIImageRenderingMode mode) const;
  // The colour the image draws its mask in wherever it is drawn; nil when none.
  const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }
  std::shared_ptr<UIImage> withTintColor(std::shared_ptr<UIColor> color) const;

  // `draw(in:)`: scaled to fill the rectangle in the current context (see
  // UIGraphics.h); in its tint colour's mask when it has one.
  void drawInRect(const CGRect& rect) const;

  explicit UIImage(RenderedImage bitmap) : bitmap_(std::make_shared<const RenderedImage>(std::move(bitmap))) {}
  // Made only by the `with…` operations: the same pixels, drawn otherwise.
  struct Token {
    explicit Token() = default;
  };
  UIImage(Token, std::shared_ptr<const RenderedImage> bitmap, UIImageRenderingMode mode, std::shared_ptr<UIColor> tint)
      : bitmap_(std::move(bitmap)), renderingMode_(mode), tintColor_(std::move(tint)) {}

private:
  std::shared_ptr<const RenderedImage> bitmap_;
  UIImageRenderingMode renderingMode_ = UIImageRenderingMode::automatic;
  std::shared_ptr<UIColor> tintColor_;
};

}  // namespace platform
