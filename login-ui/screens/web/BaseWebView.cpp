/*
 * Gives the bottom-sheet panel its look on top of the shared web content view. The web view gets
 * the sheet's background and extra bottom content inset, and both bar buttons are 44-point icon
 * buttons built by one helper. Only one visible title line is shown, made from the subtitle.
 */
#include "login-ui/screens/web/BaseWebView.h"

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/ImageAsset.h"
#include "kit/UIUtils.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {
namespace {

// The panel rests 16 points under the safe area; 20 more keep the last
// line clear of the home indicator.
constexpr platform::CGFloat kPanelTopOffset = 16 + 20;
// A 44-point square with a 10-point inset on each side leaves a 24-point image area (44 − 2 × 10).
constexpr platform::CGFloat kButtonSide = 44;
constexpr platform::CGFloat kIconInset = 10;

// Wraps a custom UIButton in a bar item so the icon gets its own frame and insets. The selector
// pairs the given name with a closure that casts the target back to WebContentView and calls the
// member action; if the cast fails, the tap is ignored.
std::shared_ptr<platform::UIBarButtonItem> iconButton(BaseWebView& view, ImageAsset icon, const char* name,
                                                      void (WebContentView::*action)()) {
  const auto button = platform::make<platform::UIButton>(platform::CGRect{0, 0, kButtonSide, kButtonSide});
  button->setImage(icon.image(), platform::UIControlState::normal());
  button->setImageEdgeInsets({kIconInset, kIconInset, kIconInset, kIconInset});
  button->addTarget(
      platform::sharedFrom(&view),
      platform::Selector{name,
                         [action](platform::NSObject* target, platform::UIControl&, const platform::UIEvent*) {
                           if (auto* content = dynamic_cast<WebContentView*>(target)) {
                             (content->*action)();
                           }
                         }},
      platform::UIControlEvents::touchUpInside());
  // Pins the 44-point size with Auto Layout as well as the frame.
  platform::NSLayoutConstraint::activateConstraints({
      button->widthAnchor()->constraintEqualToConstant(kButtonSide),
      button->heightAnchor()->constraintEqualToConstant(kButtonSide),
  });
  return platform::UIBarButtonItem::withCustomView(button);
}

}  // namespace

void BaseWebView::configureWebView(platform::WKWebView& webView) {
  webView.setBackgroundColor(Palette::sheetBackground());
  // With no active key window the web view's inset is left untouched.
  if (const auto window = UIUtils::currentActiveKeyWindow()) {
    const auto& scroll = webView.scrollView();
    // Automatic adjustment is turned off so the system does not add its own safe-area insets on
    // top of the one set on the next line.
    scroll->setContentInsetAdjustmentBehavior(platform::UIScrollViewContentInsetAdjustmentBehavior::never);
    // The space goes at the bottom and equals the window's top safe-area inset plus 36. For
    // example, a top inset of 47 gives 47 + 36 = 83 points.
    scroll->setContentInset({0, 0, window->safeAreaInsets().top + kPanelTopOffset, 0});
  }
}

std::shared_ptr<platform::UIBarButtonItem> BaseWebView::makeCloseBarButton() {
  return iconButton(*this, ImageAsset("ds_ic_24_cross_small"), "closeBarButtonAction",
                    &WebContentView::closeBarButtonAction);
}

std::shared_ptr<platform::UIBarButtonItem> BaseWebView::makeBackBarButton() {
  return iconButton(*this, ImageAsset("ds_ic_24_chevron_left_alt1"), "backBarButtonAction",
                    &WebContentView::backBarButtonAction);
}

std::pair<NavigationTitleLine, NavigationTitleLine> BaseWebView::titleLines(std::optional<std::string> /*title*/,
                                                                            std::optional<std::string> subtitle) const {
  // The title is dropped: the subtitle becomes the first line in semibold 15-point secondary text,
  // and the second line has no text.
  return {{std::move(subtitle), QVSansText::semibold().font(15), Palette::secondaryText()},
          {std::nullopt, platform::UIFont::systemFont(12), platform::UIColor::white()}};
}

}  // namespace morvik
