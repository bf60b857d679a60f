#pragma once

#include "login-ui/screens/web/WebContentView.h"

namespace morvik {

// The content view of the authorization page and of modal pages: the web
// view on white, a "Done" button, a chevron back button, and the title over
// the host.
class AuthWebView final : public WebContentView {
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
