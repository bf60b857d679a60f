#include "login-ui/screens/web/BaseWebViewRouter.h"

#include "kit/PresentOnTop.h"
#include "platform/safariservices/SFSafariViewController.h"

namespace morvik {

void BaseWebViewRouter::openInSafari(const platform::URL& url) {
  const auto controller = viewController_.lock();
  if (!controller) {
    return;
  }
  const auto browser = platform::make<platform::SFSafariViewController>(url);
  browser->setPreferredBarTintColor(dataSource_ ? dataSource_->navigationColor() : nullptr);
  // The module may still be sliding in, or already show a browser.
  presentOnTop(controller, browser, true);
}

}  // namespace morvik
