#include "identity/api/MVKUtils.h"

#include <utility>

#include "identity/callback/CallbackParser.h"
#include "identity/callback/SsoRedirectUrl.h"
#include "identity/pkce/Pkce.h"

namespace morvik {

MVKUtils::MVKUtils(std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
    : staticStorageService_(std::move(staticStorageService)) {}

std::shared_ptr<MVKAuthResponse> MVKUtils::getResponse(const platform::URL& url) {
  return parseCallback(url, *staticStorageService_);
}

std::string MVKUtils::createVerifier() { return makeCodeVerifier(); }

std::string MVKUtils::createChallenge(std::string_view verifier) { return codeChallengeS256(verifier); }

std::string MVKUtils::createVerifierForData(const platform::Data& data) { return base64Url(data); }

std::optional<std::string> MVKUtils::getSSOUrlStringFrom(const std::optional<platform::URL>& url) {
  return ssoRedirectUrlString(url);
}

const std::string& MVKUtils::ssoRedirectUrlQueryKey() { return morvik::ssoRedirectUrlQueryKey(); }

}  // namespace morvik
