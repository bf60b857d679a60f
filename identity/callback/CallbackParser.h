#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/api/MVKAuthResponse.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// Turns the URL that calls the partner back into its MVKAuthResponse,
// checked against the state and nonce that the authorization stored:
// - success needs a non-empty "code" and a "state" equal to the stored one;
//   with no state stored (or an empty one, the default of a request made
//   without arguments) every callback fails, so a forged callback cannot
//   pass where no authorization was started (nor after a restart, since the
//   store lives in memory only);
// - the error is "internal_error" without a code, else "invalid_state" when
//   the state does not match, else the callback's own "error" item;
// - the nonce is the stored one ("" when none), never one from the URL.
// Items without "=" are skipped; a later item replaces an earlier one.
// The stored state and nonce are cleared once read: they belong to one
// authorization, and whatever the caller runs next (the partner's
// completion, which may start another authorization) finds them cleared.
// Always gives a response: every URL can be taken apart into components.
// Main thread only.
std::shared_ptr<MVKAuthResponse> parseCallback(const platform::URL& url, StaticStorageServiceProtocol& store);

// The app token of a callback that may be kept: only a successful one's, so
// that a forged callback cannot plant a token.
std::optional<std::string> appTokenToSave(const MVKAuthResponse& response);

}  // namespace morvik
