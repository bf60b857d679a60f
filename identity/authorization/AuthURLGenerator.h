#pragma once

#include <memory>

#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/authorization/AuthURLGeneratorProtocol.h"

namespace morvik {

// Makes the URLs of one authorization request; the client id comes from the
// settings store, read at each URL. One per authorization service; holds the
// request and the store strongly. Main thread only.
class AuthURLGenerator final : public AuthURLGeneratorProtocol {
public:
  AuthURLGenerator(std::shared_ptr<const MVKAuthRequest> request,
                   std::shared_ptr<StaticStorageServiceProtocol> staticStorageService);

  std::optional<platform::URL> makeAuthUrl(const std::string& base) const override;
  std::optional<platform::URL> makeSoleLoginUrl(const std::string& base, const std::string& serviceRedirectUrl,
                                                bool isBankingAppPresent) const override;

private:
  std::shared_ptr<const MVKAuthRequest> request_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
};

}  // namespace morvik
