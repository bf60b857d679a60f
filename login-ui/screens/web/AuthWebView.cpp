/*
 * Gives the authorization page its look on top of the shared web content view: a white web view, a
 * text "Done" button and a chevron image button both tinted with the primary text colour, and a
 * two-line title.
 */
#include "login-ui/screens/web/AuthWebView.h"

#include "core/appearance/Palette.h"
#include "core/resources/StringTable.h"
#include "kit/ImageAsset.h"

namespace morvik {

void AuthWebView::configureWebView(platform::WKWebView& webView) {
  webView.setBackgroundColor(platform::UIColor::white());
}

std::shared_ptr<platform::UIBarButtonItem> AuthWebView::makeCloseBarButton() {
  // The button targets this view but routes to the base class's close action, so the shared close
  // handling runs whichever subclass built the button.
  auto button = platform::UIBarButtonItem::withTitle(
      StringTable::text(StringTable::Plain::uiCommonDone), platform::UIBarButtonItemStyle::plain,
      platform::sharedFrom(this), platform::UIBarButtonItem::action(&WebContentView::closeBarButtonAction));
  button->setTintColor(Palette::primaryText());
  return button;
}

std::shared_ptr<platform::UIBarButtonItem> AuthWebView::makeBackBarButton() {
  auto button = platform::UIBarButtonItem::withImage(
      ImageAsset("chevron_backward").image(), platform::UIBarButtonItemStyle::plain, platform::sharedFrom(this),
      platform::UIBarButtonItem::action(&WebContentView::backBarButtonAction));
  button->setTintColor(Palette::primaryText());
  return button;
}

std::pair<NavigationTitleLine, NavigationTitleLine> AuthWebView::titleLines(std::optional<std::string> title,
                                                                            std::optional<std::string> subtitle) const {
  // Both lines keep their text as passed, and an absent title or subtitle stays absent. Only the
  // size differs: 17 points for the title, 12 for the subtitle.
  return {{std::move(title), platform::UIFont::systemFont(17), Palette::primaryText()},
          {std::move(subtitle), platform::UIFont::systemFont(12), Palette::primaryText()}};
}

}  // namespace morvik
