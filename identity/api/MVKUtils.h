#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/api/Export.h"
#include "identity/api/MVKUtilsProtocol.h"
#include "platform/foundation/Data.h"
#include "platform/objc/NSObject.h"

namespace morvik {

class CallbackReader;

// The partner's helpers around an authorization: the callback's response,
// the PKCE code verifier and S256 challenge of RFC 7636, and the extraction
// of a single-sign-on redirect URL. The SDK makes the one instance, over a
// callback reader of its own; the class functions need none. Main thread
// only for getResponse; the class functions are safe from any thread.
class MORVIK_EXPORT MVKUtils : public platform::NSObject, public MVKUtilsProtocol {
public:
  // Made by the SDK, which alone has callback readers.
  explicit MVKUtils(std::shared_ptr<CallbackReader> callbackReader);

  // The response of a callback; the stored state and nonce are cleared once read.
  std::shared_ptr<MVKAuthResponse> getResponse(const platform::URL& url) override;

  // 43 to 128 characters of [A-Za-z0-9-_]; a failing random source is a fatal stop.
  static std::string createVerifier();
  // Goes with MVKAuthRequest::challengeMethod().
  static std::string createChallenge(std::string_view verifier);
  // The bytes base64url-encoded, for a verifier made from the partner's own bytes.
  static std::string createVerifierForData(const platform::Data& data);
  // The redirect URL of a single-sign-on link, without its query.
  static std::optional<std::string> getSSOUrlStringFrom(const std::optional<platform::URL>& url);
  // "morvikIDRedirect".
  static const std::string& ssoRedirectUrlQueryKey();

private:
  std::shared_ptr<CallbackReader> callbackReader_;
};

}  // namespace morvik
