#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/api/MVKAuthResponse.h"
#include "core/api/MVKStandType.h"
#include "core/api/MVKUIPreferences.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/sessions/SessionIdServiceProtocol.h"
#include "identity/tokens/AppTokenServiceProtocol.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// The one object behind the partner's entry points: configuration, the three
// kinds of authorization and the callback; the entry points reach the
// settings store, sessions and app tokens through the services it holds.
// Main thread only.
class MainManagerProtocol {
public:
  using AutoAuthCompletion = std::function<void(bool applicationOpened)>;
  // Called during the call only; the response is not kept.
  using ResponseCompletion = std::function<void(const std::shared_ptr<MVKAuthResponse>& response)>;

  virtual ~MainManagerProtocol() = default;

  virtual void initMorvikID(const std::string& clientId, MVKStandType standType,
                            const std::optional<std::string>& profileUrl,
                            const std::shared_ptr<const MVKUIPreferences>& uiPreferences) = 0;
  virtual void auth(std::shared_ptr<const MVKAuthRequest> request,
                    const std::shared_ptr<platform::UIViewController>& viewController) = 0;
  virtual void autoAuth(std::shared_ptr<const MVKAuthRequest> request, AutoAuthCompletion completion) = 0;
  virtual bool soleLoginWebPageAuth(std::shared_ptr<const MVKAuthRequest> request,
                                    const std::string& svcRedirectUrlString,
                                    const std::shared_ptr<platform::UIViewController>& viewController) = 0;
  // A URL that does not parse is ignored: the completion is not called.
  virtual void getResponseFrom(const platform::URL& url, const ResponseCompletion& completion) = 0;

  virtual const std::shared_ptr<StaticStorageServiceProtocol>& staticStorageService() const = 0;
  // Nil where app tokens are not kept.
  virtual const std::shared_ptr<AppTokenServiceProtocol>& appTokenService() const = 0;
  // Nil where sessions are not kept.
  virtual const std::shared_ptr<SessionIdServiceProtocol>& sessionIdService() const = 0;
};

}  // namespace morvik
