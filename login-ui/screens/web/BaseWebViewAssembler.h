#pragma once

#include <memory>

#include "core/network/session/CertificatesServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "login-ui/screens/web/BaseWebViewController.h"

namespace morvik {

// Builds the in-app web module for one page: controller, interactor (with
// the certificate service given), presenter, router and the content view
// (`AuthWebView` when `useAuthWebView`, else `BaseWebView`). The controller
// gets no delegate; callers set one when they need the close notice.
// Stateless; main thread only.
class BaseWebViewAssembler {
public:
  static std::shared_ptr<BaseWebViewController> assemble(
      const platform::URL& url, std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
      std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
      std::shared_ptr<CertificatesServiceProtocol> certificatesService, bool isSecure,
      std::shared_ptr<platform::UIColor> navigationColor, bool useAuthWebView);
};

}  // namespace morvik
