#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/swift/Result.h"
#include "tools/scripted-user/FormHttpClient.h"

namespace morvik::scripted {

// A user at a browser, scripted: opens an authorization URL, fills in and
// submits every form the provider shows (login, consent) and follows
// redirects, with one cookie jar, until the provider sends the browser to
// a URL that is not http or https: the app's callback, as the platform's
// URL opener would hand it to the app. One object per sign-in; not
// synchronised.
class ScriptedUserAgent {
public:
  // What the user types, by input name ("login", "password"); the fields it
  // does not name are sent with the page's own values. With
  // `trustedAuthorities` (a PEM file) https servers are trusted only when
  // those authorities certify them, else as the system's roots say.
  explicit ScriptedUserAgent(std::map<std::string, std::string> typedValues,
                             const std::filesystem::path& trustedAuthorities = {});

  // The callback URL, or what stopped the sign-in: a transfer error, an
  // unexpected status, a page without a form or with one not sent by POST,
  // the same form shown again (a refused password), or too many steps.
  platform::Result<std::string, std::string> signIn(const std::string& authorizationURL);

private:
  FormHttpClient client_;
  std::map<std::string, std::string> typedValues_;
};

}  // namespace morvik::scripted
