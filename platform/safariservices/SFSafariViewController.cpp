#include "platform/safariservices/SFSafariViewController.h"

#include <string>
#include <utility>

#include "platform/foundation/NSException.h"
#include "platform/swift/String.h"
#include "platform/uikit/controllers/UINavigationController.h"

namespace platform {

SFSafariViewController::SFSafariViewController(URL url) : url_(std::move(url)) {
  const std::string scheme = lowercased(url_.scheme().value_or(""));
  if (scheme != "http" && scheme != "https") {
    NSException{std::string(NSInvalidArgumentException),
                 "The specified URL has an unsupported scheme. Only HTTP and HTTPS URLs are supported."}
        .raise();
  }
}

void SFSafariViewController::simulateDone() {
  const std::weak_ptr<SFSafariViewController> weakSelf = std::static_pointer_cast<SFSafariViewController>(sharedFrom(this));
  const auto tellDelegate = [weakSelf] {
    if (const auto self = weakSelf.lock()) {
      if (const auto delegate = self->delegate()) {
        delegate->safariViewControllerDidFinish(*self);
      }
    }
  };
  if (const auto navigation = navigationController()) {
    if (navigation->topViewController().get() == this) {
      navigation->popViewController(true);
    }
    tellDelegate();
    return;
  }
  dismiss(true, tellDelegate);
}

}  // namespace platform
