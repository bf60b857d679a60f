#pragma once

#include "login-ui/screens/web/WebContentView.h"

namespace morvik {

// The content view of a page in a bottom-sheet panel: the web view on the
// sheet's background, its content inset clear of the panel's offset below
// the safe area, icon buttons, and the host alone as title.
class BaseWebView final : public WebContentView {
public:
  using WebContentView::WebContentView;

protected:
  void configureWebView(platform::WKWebView& webView) override;
  std::shared_ptr<platform::UIBarButtonItem> makeCloseBarButton() override;
  std::shared_ptr<platform::UIBarButtonItem> makeBackBarButton() override;
  std::pair<NavigationTitleLine, NavigationTitleLine> titleLines(std::optional<std::string> title,
                                                                 std::optional<std::string> subtitle) const override;
};

}  // namespace morvik
