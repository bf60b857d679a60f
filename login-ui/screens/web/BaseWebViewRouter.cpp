#include "login-ui/screens/web/BaseWebViewRouter.h"

#include "platform/safariservices/SFSafariViewController.h"

namespace morvik {

void BaseWebViewRouter::openInSafari(const platform::URL& url) {
  const auto controller = viewController_.lock();
  if (!controller) {
    return;
  }
  const auto browser = platform::make<platform::SFSafariViewController>(url);
  browser->setPreferredBarTintColor(dataSource_ ? dataSource_->navigationColor() : nullptr);
  controller->present(browser, true, nullptr);
}

}  // namespace morvik
