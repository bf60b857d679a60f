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
  // --- Fixed colours
  // #21A038: the green login button's background and the default theme.
  static const std::shared_ptr<platform::UIColor>& primaryGreen();
  // #FE6D1E: a text colour of the cabinet's info card.
  static const std::shared_ptr<platform::UIColor>& accentOrange();
  // #767676: the white login button's border.
  static const std::shared_ptr<platform::UIColor>& borderGray();
  // A dark grey (each component 0.1955…): the snack bar.
  static const std::shared_ptr<platform::UIColor>& snackBarBackground();

  // The partner's accent colour; at first the very object of primaryGreen.
  static std::shared_ptr<platform::UIColor> themeColor();
  // Every later read answers the new colour; nil restores primaryGreen.
  static void setThemeColor(std::shared_ptr<platform::UIColor> color);

  // --- Dynamic colours (light; dark)
  // White; #1F1F1F. The avatar, the cabinet's user-info cell and info card.
  static std::shared_ptr<platform::UIColor> cardBackground();
  // #6AC19C in both styles: the choice sheet's logo shadow.
  static std::shared_ptr<platform::UIColor> logoShadow();
  // White; #272727. Screens and panel surfaces.
  static std::shared_ptr<platform::UIColor> sheetBackground();
  // #080808; white. Main text.
  static std::shared_ptr<platform::UIColor> primaryText();
  // #080808 at 0.5; white at 0.5. Secondary text.
  static std::shared_ptr<platform::UIColor> secondaryText();
  // #148F2B; #24B23E. Filled buttons and accent titles.
  static std::shared_ptr<platform::UIColor> brandGreen();
  // White; #464450 and white; #3F5663: the banking-app list's gradient.
  static std::shared_ptr<platform::UIColor> listGradientStart();
  static std::shared_ptr<platform::UIColor> listGradientEnd();
  // #080808 at 0.02; white at 0.06. The banking-app list's close button.
  static std::shared_ptr<platform::UIColor> closeButtonFill();
  // Black at 0.2; black at 0.6. Behind the loading and error views.
  static std::shared_ptr<platform::UIColor> overlayDim();
  // Black at 0.1; clear. Borders of cabinet cards.
  static std::shared_ptr<platform::UIColor> cardShadow();
  // #080808 at 0.08; white at 0.1. The line under the web screens' bar.
  static std::shared_ptr<platform::UIColor> separatorLine();
  // #080808 at 0.06; white at 0.12. A banking-app cell.
  static std::shared_ptr<platform::UIColor> cellFill();

  // The light colour for the light and unspecified styles, the dark one for
  // the dark style.
  static std::shared_ptr<platform::UIColor> dynamic(std::shared_ptr<platform::UIColor> light,
                                                    std::shared_ptr<platform::UIColor> dark);
};

}  // namespace morvik
