#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/api/Export.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// What the partner receives for a callback URL: whether the authorization
// succeeded, the nonce saved when it started, and the callback's state, code,
// app token and error text (MVKUtils::getResponse sets the rules).
// A plain value holder made with platform::make; main thread only.
class MORVIK_EXPORT MVKAuthResponse : public platform::NSObject {
public:
  MVKAuthResponse(bool isSuccess, std::string nonce, std::optional<std::string> state,
                  std::optional<std::string> authCode, std::optional<std::string> appToken,
                  std::optional<std::string> error)
      : isSuccess_(isSuccess),
        nonce_(std::move(nonce)),
        state_(std::move(state)),
        authCode_(std::move(authCode)),
        appToken_(std::move(appToken)),
        error_(std::move(error)) {}

  bool isSuccess() const { return isSuccess_; }
  void setIsSuccess(bool isSuccess) { isSuccess_ = isSuccess; }
  const std::string& nonce() const { return nonce_; }
  void setNonce(std::string nonce) { nonce_ = std::move(nonce); }
  const std::optional<std::string>& state() const { return state_; }
  void setState(std::optional<std::string> state) { state_ = std::move(state); }
  const std::optional<std::string>& authCode() const { return authCode_; }
  void setAuthCode(std::optional<std::string> authCode) { authCode_ = std::move(authCode); }
  const std::optional<std::string>& appToken() const { return appToken_; }
  void setAppToken(std::optional<std::string> appToken) { appToken_ = std::move(appToken); }
  const std::optional<std::string>& error() const { return error_; }
  void setError(std::optional<std::string> error) { error_ = std::move(error); }

private:
  bool isSuccess_;
  std::string nonce_;
  std::optional<std::string> state_;
  std::optional<std::string> authCode_;
  std::optional<std::string> appToken_;
  std::optional<std::string> error_;
};

}  // namespace morvik
