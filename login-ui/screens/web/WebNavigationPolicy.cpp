#include "login-ui/screens/web/WebNavigationPolicy.h"

#include "core/resources/StringTable.h"
#include "login-ui/screens/web/HostWhiteList.h"

namespace morvik {

WebNavigationDecision decideWebNavigation(const platform::URL& url, bool isSecure, const RemoteConfig& config) {
  const std::optional<std::string> scheme = url.scheme();
  if (scheme != StringTable::text(StringTable::Plain::networkCommonHttps) &&
      scheme != StringTable::text(StringTable::Plain::networkCommonHttp)) {
    return WebNavigationDecision::openOutside;
  }
  if (!isSecure || isHostWhiteListed(url, config.hostsWhiteList)) {
    return WebNavigationDecision::allow;
  }
  reportNotWhiteListed(url, config.hostsWhiteList);
  if (url.absoluteString().ends_with(StringTable::text(StringTable::Plain::commonPdf))) {
    return WebNavigationDecision::allow;
  }
  return WebNavigationDecision::openInBrowser;
}

}  // namespace morvik
