#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/api/Export.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// The OpenID Connect parameters that an authorization request and an
// app-token request share. The client id is not among the stored values: it
// is read from the settings store at each access.
// Main thread only.
class MORVIK_EXPORT OpenIdRequestParameters : public platform::NSObject {
public:
  const std::string& scope() const { return scope_; }
  void setScope(std::string scope) { scope_ = std::move(scope); }
  const std::string& state() const { return state_; }
  void setState(std::string state) { state_ = std::move(state); }
  const std::string& nonce() const { return nonce_; }
  void setNonce(std::string nonce) { nonce_ = std::move(nonce); }
  const std::string& redirectUri() const { return redirectUri_; }
  void setRedirectUri(std::string redirectUri) { redirectUri_ = std::move(redirectUri); }
  const std::optional<std::string>& codeChallenge() const { return codeChallenge_; }
  void setCodeChallenge(std::optional<std::string> codeChallenge) { codeChallenge_ = std::move(codeChallenge); }
  const std::optional<std::string>& codeChallengeMethod() const { return codeChallengeMethod_; }
  void setCodeChallengeMethod(std::optional<std::string> method) { codeChallengeMethod_ = std::move(method); }

  // The SDK's client id of the moment; "" before one is set.
  std::string clientId() const;

protected:
  OpenIdRequestParameters(std::string scope, std::string state, std::string nonce, std::string redirectUri,
                          std::optional<std::string> codeChallenge, std::optional<std::string> codeChallengeMethod);

private:
  std::string scope_;
  std::string state_;
  std::string nonce_;
  std::string redirectUri_;
  std::optional<std::string> codeChallenge_;
  std::optional<std::string> codeChallengeMethod_;
};

}  // namespace morvik
