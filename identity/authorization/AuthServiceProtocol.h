#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vorn/VORNPresenceCheckerProtocol.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/authorization/AuthURLGeneratorProtocol.h"
#include "identity/vorn/VORNAuthMapperProtocol.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// One authorization, from the partner's request to the moment a URL is
// opened. The production route and the banking-application opener call back
// into it for the request, its URLs and the opening. Main thread only.
class AuthServiceProtocol {
public:
  using OpenCompletion = std::function<void(bool opened)>;

  virtual ~AuthServiceProtocol() = default;

  // Starts the authorization on the route the request and the stand choose.
  virtual void auth() = 0;
  // Stores the request's state, then its nonce, for the callback to compare.
  virtual void saveRequestParams(const MVKAuthRequest& request) = 0;
  // Opens an authorization URL: an https URL of the client's web page in
  // the web module or the in-app browser when there is a view controller to
  // present from, anything else outside the application; an http URL
  // nowhere. The completion, if any, learns whether the URL was opened.
  virtual void openAuthUrl(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& viewController,
                           OpenCompletion completion) = 0;
  // The web-page-only login; false when no page could be shown.
  virtual bool soleLoginWebPageAuth(const std::string& serviceRedirectUrl) = 0;

  virtual const std::shared_ptr<const MVKAuthRequest>& request() const = 0;
  virtual const std::shared_ptr<AuthURLGeneratorProtocol>& authURLGenerator() const = 0;
  // Nil once the screen is gone: the service never keeps it alive.
  virtual std::shared_ptr<platform::UIViewController> viewController() const = 0;
  // Nil where banking applications cannot be detected.
  virtual const std::shared_ptr<VORNPresenceCheckerProtocol>& vornChecker() const = 0;
  // Made on first use; nil where banking applications cannot be opened.
  virtual std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper() = 0;
};

// Makes a banking-application opener for an authorization, which it holds
// weakly.
using VornAuthMapperFactory =
    std::function<std::shared_ptr<VORNAuthMapperProtocol>(std::weak_ptr<AuthServiceProtocol> authService)>;

}  // namespace morvik
