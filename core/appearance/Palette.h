#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"

namespace morvik {

// The named colours of the SDK's screens. Fixed colours are made once, on
// first use (thread-safe), and the same object is answered afterwards;
// dynamic colours are made anew on each access and take their dark value
// only for the dark interface style. The theme colour is the one colour that
// changes at run time: partner preferences replace it when they are merged.
// The theme colour is read and replaced on the main thread.
class Palette {
public:
  // #21A038: the green login button's background and the default theme.
  static const std::shared_ptr<platform::UIColor>& primaryGreen();

  // The partner's accent colour; at first the very object of primaryGreen.
  static std::shared_ptr<platform::UIColor> themeColor();
  // Every later read answers the new colour; nil restores primaryGreen.
  static void setThemeColor(std::shared_ptr<platform::UIColor> color);

  // Screens and panel surfaces: white, or #272727 in the dark style.
  static std::shared_ptr<platform::UIColor> sheetBackground();

  // The light colour for the light and unspecified styles, the dark one for
  // the dark style.
  static std::shared_ptr<platform::UIColor> dynamic(std::shared_ptr<platform::UIColor> light,
                                                    std::shared_ptr<platform::UIColor> dark);
};

}  // namespace morvik
