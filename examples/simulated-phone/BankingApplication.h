#pragma once

#include "platform/foundation/url/URL.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simulatedphone {

// A banking application installed on the phone under its URL scheme, whose
// user is signed in at the bank already. A partner's authorization deep link
// opens it; it asks the bank's OpenID provider for a code with the link's
// OpenID parameters (the partner's client, redirect URI, scope, state, nonce
// and PKCE challenge), its user confirming, and sends the phone to the
// partner's redirect URI with the code and the state. The code is the
// provider's own, so the partner's back end exchanges it there with its
// verifier. Main thread only; it works in a later turn of the main loop
// than the one that opened it, as an application opened from another does.
class BankingApplication {
public:
  // What became of one deep link: the callback it opened, or why none.
  struct Visit {
    platform::URL deepLink;
    std::optional<platform::URL> callback;
    std::string failure;
  };

  // `authorizationEndpoint`: the bank's provider, certified by the
  // authorities in the PEM file `providerAuthorities`, where its user signs
  // in as `login` with `password`.
  BankingApplication(std::string name, std::string scheme, std::string authorizationEndpoint,
                     std::filesystem::path providerAuthorities, std::string login, std::string password);

  const std::string& name() const { return state_->name; }
  const std::string& scheme() const { return state_->scheme; }
  // Puts it into the phone's scheme registry; uninstall takes it out.
  void install() const;
  void uninstall() const;
  // Every deep link it was opened with, in order; a visit without a callback
  // or failure is still being answered.
  const std::vector<Visit>& visits() const { return state_->visits; }

private:
  struct State {
    std::string name;
    std::string scheme;
    std::string authorizationEndpoint;
    std::filesystem::path providerAuthorities;
    std::string login;
    std::string password;
    std::vector<Visit> visits;
  };
  static void answer(State& state, Visit& visit);

  std::shared_ptr<State> state_;
};

}  // namespace simulatedphone
