#pragma once

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/json/Json.h"

namespace morvik::testing {

// The remote configuration read from a JSON value member by member with
// KeyedReader, as the SDK read it before it decoded in one pass from the
// parser's events. Kept as the oracle the one-pass reader is held to: the
// two must agree on every document. Shares only the leaf rules (the URL
// test, the decimal update times, lower-casing) with the SDK.
RemoteConfig remoteConfigFromTree(const platform::Json& document);

}  // namespace morvik::testing
