#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/api/MVKOpenInType.h"
#include "core/keychain/AppTokenDataModel.h"
#include "identity/api/MVKAppTokenRequest.h"
#include "identity/api/MVKAppTokenResponse.h"
#include "identity/api/MVKError.h"
#include "platform/swift/Result.h"
#include "platform/uikit/UIColor.h"

namespace morvik {

// Keeps the partner's app token: checks whether it is still valid,
// refreshes it against the identity server, saves the token of a login,
// deletes it, and opens a partner page with single sign-on. Main thread only.
class AppTokenServiceProtocol {
public:
  using RefreshCompletion = std::function<void(platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>)>;

  virtual ~AppTokenServiceProtocol() = default;

  // Success carries whether the stored token is still valid.
  virtual platform::Result<bool, MVKError> checkAppTokenIsValid() = 0;
  // A null request or an empty completion is refused with a log line.
  virtual void refreshAppToken(std::shared_ptr<const MVKAppTokenRequest> request, RefreshCompletion completion) = 0;
  virtual void saveAppToken(const AppTokenDataModel& model) = 0;
  virtual void deleteAppToken() = 0;
  // Nil when the link is being opened; `linkIsNotValid` for a link that is
  // not an https page or that nothing opens, `unknown` when there is no
  // window to show it on.
  virtual std::optional<MVKError> goToPartnerSSO(const std::string& partnerWebLink,
                                                 const std::optional<std::string>& partnerClientId,
                                                 const std::shared_ptr<platform::UIColor>& color,
                                                 std::optional<MVKOpenInType> openIn) = 0;
};

}  // namespace morvik
