#pragma once

#include <optional>
#include <string>

#include "platform/foundation/url/URL.h"

namespace morvik {

// Makes the authorization URLs of one authorization.
class AuthURLGeneratorProtocol {
public:
  virtual ~AuthURLGeneratorProtocol() = default;

  // A deep link into a banking application or an OpenID Connect web page;
  // an http(s) base also gets "response_type" = "code".
  virtual std::optional<platform::URL> makeAuthUrl(const std::string& base) const = 0;
  // The web-page-only login; with a banking application present the page is
  // also told where to send the user back ("app_redirect_uri") and which
  // application to offer ("authApp").
  virtual std::optional<platform::URL> makeSoleLoginUrl(const std::string& base, const std::string& serviceRedirectUrl,
                                                        bool isBankingAppPresent) const = 0;
};

}  // namespace morvik
