#pragma once

#include <memory>
#include <utility>

#include "core/api/MVKAuthResponse.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/callback/CallbackParser.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// What MVKUtils reads callbacks with: the parser over the settings store
// that holds the state and nonce of the authorization in progress. Kept out
// of MVKUtils's header, which partners include. Main thread only.
class CallbackReader {
public:
  explicit CallbackReader(std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
      : staticStorageService_(std::move(staticStorageService)) {}

  // See parseCallback.
  std::shared_ptr<MVKAuthResponse> read(const platform::URL& url) const {
    return parseCallback(url, *staticStorageService_);
  }

private:
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
};

}  // namespace morvik
