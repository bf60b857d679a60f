/*
 * Builds and encodes the app-token update body. makeRequestBody copies the request's OpenID
 * Connect parameters into the struct, along with the given token, device name, client identifier
 * and the running system's version. The shared encoder then walks the struct. The outer encode
 * writes the nested OidcParam and RsaData through their own encode methods, and absent optional
 * fields are left out rather than written as null.
 */
#include "identity/tokens/UpdateAppTokenBody.h"

#include <utility>

#include "identity/tokens/TokenBodyEncoding.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "platform/uikit/UIDevice.h"

namespace morvik {

platform::Json UpdateAppTokenBody::OidcParam::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("scope", scope);
  writer.set("clientId", clientId);
  writer.set("state", state);
  writer.set("nonce", nonce);
  writer.set("redirectUri", redirectUri);
  // When the value is nullopt, setIfPresent leaves the key out, so a request without PKCE sends
  // neither challenge key.
  writer.setIfPresent("codeChallenge", codeChallenge);
  writer.setIfPresent("codeChallengeMethod", codeChallengeMethod);
  return std::move(writer).json();
}

platform::Json UpdateAppTokenBody::RsaData::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("deviceprint", deviceprint);
  return std::move(writer).json();
}

platform::Json UpdateAppTokenBody::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set("token", token);
  writer.setIfPresent("deviceName", deviceName);
  writer.set("oidcParam", oidcParam);
  writer.set("osVersion", osVersion);
  writer.setIfPresent("rsaData", rsaData);
  return std::move(writer).json();
}

std::optional<platform::Data> UpdateAppTokenBody::makeRequestBody(const std::string& appToken,
                                                                  std::optional<std::string> deviceName,
                                                                  const MVKAppTokenRequest& request,
                                                                  std::optional<std::string> clientId) {
  // A missing client identifier becomes the empty string, so clientId is always written. rsaData
  // is always set here, so that key is never left out on this path.
  const UpdateAppTokenBody body{
      .token = appToken,
      .deviceName = std::move(deviceName),
      .oidcParam = {.scope = request.scope(),
                    .clientId = std::move(clientId).value_or(""),
                    .state = request.state(),
                    .nonce = request.nonce(),
                    .redirectUri = request.redirectUri(),
                    .codeChallenge = request.codeChallenge(),
                    .codeChallengeMethod = request.codeChallengeMethod()},
      .osVersion = platform::UIDevice::current()->systemVersion(),
      .rsaData = RsaData{.deviceprint = "deviceprint"},
  };
  return encodeTokenBody(body);
}

}  // namespace morvik
