#pragma once

#include <memory>
#include <string_view>

#include "platform/uikit/image/UIImage.h"

namespace morvik {

// An image of the SDK's resource bundle, by its name there. The named
// entries are the images the screens use; a screen with an image of its own
// names it directly. Every name is part of the bundle's contract. A value
// type; main thread only.
class ImageAsset {
public:
  constexpr explicit ImageAsset(std::string_view name) : name_(name) {}

  static constexpr ImageAsset chevronRight() { return ImageAsset("chevron_right"); }
  static constexpr ImageAsset crossSmall() { return ImageAsset("ds_ic_24_cross_small"); }
  static constexpr ImageAsset defaultAvatar() { return ImageAsset("default_avatar"); }
  static constexpr ImageAsset disclosure() { return ImageAsset("disclosure"); }
  static constexpr ImageAsset logoGreen() { return ImageAsset("logo_green"); }
  static constexpr ImageAsset logoWhite() { return ImageAsset("logo_white"); }
  static constexpr ImageAsset spinner() { return ImageAsset("Spinner"); }
  static constexpr ImageAsset catBig() { return ImageAsset("cat_big"); }
  static constexpr ImageAsset catBigWires() { return ImageAsset("cat_big_wires"); }
  static constexpr ImageAsset halfMan() { return ImageAsset("half_man"); }
  static constexpr ImageAsset morvikLogo() { return ImageAsset("morvik_logo"); }
  static constexpr ImageAsset vornLogo() { return ImageAsset("vorn_logo"); }

  constexpr std::string_view name() const { return name_; }

  // The image from the resource bundle, for no particular traits (at the
  // main screen's scale). A missing image stops the process: the bundle
  // must ship every image the SDK names.
  std::shared_ptr<platform::UIImage> image() const;
  // The same, nil when the bundle has no such image.
  std::shared_ptr<platform::UIImage> imageIfPresent() const;

private:
  std::string_view name_;
};

}  // namespace morvik
