/*
 * Builds the two kinds of authorization URL for one request. Each call starts a fresh
 * AuthUrlBuilder, fills in the request's OpenID Connect items with the client id read from the
 * settings store at that moment, sets the base and lets the builder form the URL. The two differ
 * only in the extra items they add.
 */
#include "identity/authorization/AuthURLGenerator.h"

#include <utility>

#include "core/resources/StringTable.h"
#include "core/url/URLSchemes.h"
#include "identity/authorization/AuthUrlBuilder.h"

namespace morvik {

AuthURLGenerator::AuthURLGenerator(std::shared_ptr<const MVKAuthRequest> request,
                                   std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
    : request_(std::move(request)), staticStorageService_(std::move(staticStorageService)) {}

std::optional<platform::URL> AuthURLGenerator::makeAuthUrl(const std::string& base) const {
  AuthUrlBuilder builder;
  // A missing client id is sent as an empty "client_id" item rather than being left out.
  builder.addRequestQueryItems(*request_, staticStorageService_->clientId().value_or(""));
  builder.urlForOidcWithoutParameters = base;
  if (isHttpUrlString(base)) {
    builder.queryItems["response_type"] = "code";
  }
  return builder.build();
}

std::optional<platform::URL> AuthURLGenerator::makeSoleLoginUrl(const std::string& base,
                                                                const std::string& serviceRedirectUrl,
                                                                bool isBankingAppPresent) const {
  AuthUrlBuilder builder;
  builder.addRequestQueryItems(*request_, staticStorageService_->clientId().value_or(""));
  builder.queryItems["response_type"] = "code";
  // Without a banking application the page gets neither item, so serviceRedirectUrl is then
  // ignored.
  if (isBankingAppPresent) {
    builder.queryItems["app_redirect_uri"] = serviceRedirectUrl;
    builder.queryItems["authApp"] = StringTable::text(StringTable::Plain::networkQueryItemsSoleWebAuthVornAuthApp);
  }
  builder.urlForOidcWithoutParameters = base;
  return builder.build();
}

}  // namespace morvik
