#pragma once

#include <optional>
#include <string>

#include "identity/api/MVKAppTokenRequest.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik {

// The JSON body of an app-token update: the stored token, the device and the
// partner's OpenID Connect parameters. Absent optional values are left out
// of the JSON. A value type.
struct UpdateAppTokenBody {
  struct OidcParam {
    std::string scope;
    std::string clientId;
    std::string state;
    std::string nonce;
    std::string redirectUri;
    std::optional<std::string> codeChallenge;
    std::optional<std::string> codeChallengeMethod;

    platform::Json encode(platform::Encoder& encoder) const;
  };
  struct RsaData {
    std::string deviceprint;

    platform::Json encode(platform::Encoder& encoder) const;
  };

  std::string token;
  std::optional<std::string> deviceName;
  OidcParam oidcParam;
  std::string osVersion;
  std::optional<RsaData> rsaData;

  platform::Json encode(platform::Encoder& encoder) const;

  // The body for the token: the request's parameters, the stored client
  // identifier ("" when none is stored) and the system version, with
  // slashes written unescaped; nil when encoding fails.
  static std::optional<platform::Data> makeRequestBody(const std::string& appToken,
                                                       std::optional<std::string> deviceName,
                                                       const MVKAppTokenRequest& request,
                                                       std::optional<std::string> clientId);
};

}  // namespace morvik
