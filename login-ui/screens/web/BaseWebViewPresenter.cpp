/*
 * Loads the start URL and keeps the controller's content view titled and its back button in step
 * with the web view's history. Each view update goes through the weakly held controller and does
 * nothing once it or its content view is gone.
 */
#include "login-ui/screens/web/BaseWebViewPresenter.h"

#include "core/resources/StringTable.h"
#include "login-ui/screens/web/WebContentView.h"

namespace morvik {
namespace {

// Seconds the start page's request may wait before it times out.
constexpr platform::TimeInterval kStartPageTimeout = 60;

}  // namespace

void BaseWebViewPresenter::loadStartPage(platform::WKWebView& webView) {
  setTitle(url_.host());
  webView.load(platform::URLRequest(url_, platform::URLRequestCachePolicy::useProtocolCachePolicy, kStartPageTimeout));
}

void BaseWebViewPresenter::updateBackButton(platform::WKWebView& webView) {
  const auto controller = viewController_.lock();
  const auto view = controller ? controller->contentView() : nullptr;
  if (!view) {
    return;
  }
  if (webView.canGoBack()) {
    view->showBackButton();
  } else {
    view->hideBackButton();
  }
}

void BaseWebViewPresenter::updateTitle(platform::WKWebView& webView) {
  const std::optional<platform::URL> shown = webView.url();
  // With no URL shown, the title keeps its first line and has no host subtitle.
  setTitle(shown ? shown->host() : std::nullopt);
}

void BaseWebViewPresenter::setTitle(std::optional<std::string> host) {
  const auto controller = viewController_.lock();
  if (const auto view = controller ? controller->contentView() : nullptr) {
    view->setTitle(StringTable::text(StringTable::Plain::uiCommonMorvikId), std::move(host));
  }
}

}  // namespace morvik
