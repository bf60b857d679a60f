#pragma once

#include <string>
#include <string_view>

#include "core/settings/StaticStorageService.h"
#include "identity/callback/CallbackParser.h"
#include "platform/foundation/url/URL.h"

namespace morvik::testing {

// What must hold for any callback URL the partner hands back, against a
// stored authorization: a response always comes; it succeeds only with a
// code and the stored state; its nonce is the stored one; the store is
// cleared; only a success gives a token to keep. The first broken promise,
// or "" when all hold. Shared by the fuzz target and the corpus replay.
inline std::string brokenCallbackInvariant(std::string_view text) {
  const std::optional<platform::URL> url = platform::URL::fromString(text);
  if (!url) return "";
  StaticStorageService store;
  store.setState("state-1");
  store.setNonce("nonce-1");
  const std::shared_ptr<MVKAuthResponse> response = parseCallback(*url, store);
  if (!response) return "no response";
  if (store.state() || store.nonce()) return "the stored state or nonce outlived the callback";
  if (response->nonce() != "nonce-1") return "the nonce is not the stored one";
  if (response->isSuccess()) {
    if (!response->authCode() || response->authCode()->empty()) return "a success without a code";
    if (response->state() != "state-1") return "a success with another state";
  } else {
    if (!response->error()) return "a failure without an error";
    if (appTokenToSave(*response)) return "a failed callback's app token would be kept";
  }
  return "";
}

}  // namespace morvik::testing
