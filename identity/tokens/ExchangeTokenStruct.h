#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"

namespace morvik {

// The JSON body of an RFC 8693 token exchange: the stored app token traded
// for an access token to a partner's page. A value type.
struct ExchangeTokenStruct {
  struct TypeStruct {
    std::string type;

    platform::Json encode(platform::Encoder& encoder) const;
  };

  std::string grantType = "urn:ietf:params:oauth:grant-type:token-exchange";
  std::string subjectToken;
  std::string subjectTokenType = "MORVIKID_APP_TOKEN";
  std::string resource;
  std::string resourceClientId;
  std::vector<TypeStruct> scope{{.type = "openid"}};

  platform::Json encode(platform::Encoder& encoder) const;

  // The body with slashes written unescaped; empty data when encoding fails.
  static platform::Data makeRequestBody(const std::string& subjectToken, const std::string& resource,
                                        const std::string& resourceClientId);
};

}  // namespace morvik
