/*
 * Redeems an authorization code with a fresh FormHttpClient. TLS trust is limited to the
 * endpoint's PEM file when one is given. The code, client id, redirect URI and PKCE verifier are
 * then posted as a form.
 */
#include "tools/scripted-user/CodeExchange.h"

namespace morvik::scripted {

platform::Result<HttpResponse, std::string> exchangeAuthorizationCode(const TokenEndpoint& endpoint,
                                                                      const std::string& code,
                                                                      const std::string& verifier) {
  FormHttpClient backEnd;
  if (!endpoint.trustedAuthorities.empty()) {
    backEnd.trustOnly(endpoint.trustedAuthorities);
  }
  // Any HTTP status, error statuses included, comes back as success; failure means only that the
  // transfer failed.
  return backEnd.postForm(endpoint.url, {{"grant_type", "authorization_code"},
                                         {"code", code},
                                         {"client_id", endpoint.clientId},
                                         {"redirect_uri", endpoint.redirectUri},
                                         {"code_verifier", verifier}});
}

}  // namespace morvik::scripted
