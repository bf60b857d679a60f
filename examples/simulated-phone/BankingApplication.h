#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/url/URL.h"

namespace simulatedphone {

// A banking application installed on the phone under its URL scheme, whose
// user is signed in at the bank already. A partner's authorization deep link
// opens it; it asks the bank's OpenID provider for a code with the link's
// OpenID parameters (the partner's client, redirect URI, scope, state, nonce
// and PKCE challenge), its user confirming, and sends the phone to the
// partner's redirect URI with the code and the state. The code is the
// provider's own, so the partner's back end exchanges it there with its
// verifier. When the link's scope asks for single sign-on ("mapp_sso"), the
// callback also carries an app token ("app_token") that the identity server
// issued for its user and the partner's client. Main thread only; it works
// in a later turn of the main loop than the one that opened it, as an
// application opened from another does.
class BankingApplication {
public:
  // Where the bank's user signs in and gets app tokens, and as whom.
  struct Bank {
    // The bank's OpenID provider.
    std::string authorizationEndpoint;
    // The identity server, by its name, reached on a loopback port: it issues
    // app tokens at /stand/app-tokens.
    std::string identityHost;
    std::uint16_t identityPort = 0;
    // A PEM file of the authorities that certify both.
    std::filesystem::path authorities;
    std::string login;
    std::string password;
  };

  // What became of one deep link: the callback it opened, or why none.
  struct Visit {
    platform::URL deepLink;
    std::optional<platform::URL> callback;
    std::string failure;
  };

  BankingApplication(std::string name, std::string scheme, Bank bank);

  const std::string& name() const { return state_->name; }
  const std::string& scheme() const { return state_->scheme; }
  // Puts it into the phone's scheme registry.
  void install() const;
  // Every deep link it was opened with, in order; a visit without a callback
  // or failure is still being answered.
  const std::vector<Visit>& visits() const { return state_->visits; }

private:
  struct State {
    std::string name;
    std::string scheme;
    Bank bank;
    std::vector<Visit> visits;
  };
  static void answer(State& state, Visit& visit);

  std::shared_ptr<State> state_;
};

}  // namespace simulatedphone
