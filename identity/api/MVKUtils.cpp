/*
 * Forwards each helper to the identity modules. getResponse goes to the callback reader given at
 * construction, the PKCE functions go to the pkce module, and the single-sign-on helpers go to the
 * redirect-URL module.
 */
#include "identity/api/MVKUtils.h"

#include <utility>

#include "identity/callback/CallbackReader.h"
#include "identity/callback/SsoRedirectUrl.h"
#include "identity/pkce/Pkce.h"

namespace morvik {

MVKUtils::MVKUtils(std::shared_ptr<CallbackReader> callbackReader) : callbackReader_(std::move(callbackReader)) {}

// Requires a non-null reader; the instance adds nothing to its result.
std::shared_ptr<MVKAuthResponse> MVKUtils::getResponse(const platform::URL& url) { return callbackReader_->read(url); }

std::string MVKUtils::createVerifier() { return makeCodeVerifier(); }

std::string MVKUtils::createChallenge(std::string_view verifier) { return codeChallengeS256(verifier); }

std::string MVKUtils::createVerifierForData(const platform::Data& data) { return base64Url(data); }

std::optional<std::string> MVKUtils::getSSOUrlStringFrom(const std::optional<platform::URL>& url) {
  return ssoRedirectUrlString(url);
}

const std::string& MVKUtils::ssoRedirectUrlQueryKey() { return morvik::ssoRedirectUrlQueryKey(); }

}  // namespace morvik
