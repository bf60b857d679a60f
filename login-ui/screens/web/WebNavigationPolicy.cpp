#include "login-ui/screens/web/WebNavigationPolicy.h"

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "core/url/URLSchemes.h"
#include "login-ui/screens/web/HostWhiteList.h"

namespace morvik {
namespace {

// A query or a fragment is the page's own text, not its kind: only the
// path's extension makes a document.
bool isPdfDocument(const platform::URL& url) {
  return !url.query() && !url.fragment() && url.path().ends_with(StringTable::text(StringTable::Plain::commonPdf));
}

}  // namespace

WebNavigationDecision decideWebNavigation(const platform::URL& url, bool isSecure, const RemoteConfig& config) {
  if (isCustomScheme(url)) {
    return WebNavigationDecision::openOutside;
  }
  if (!isSecure) {
    return WebNavigationDecision::allow;
  }
  // Clear text would skip the certificate check, and in the browser too.
  if (isClearTextWebPage(url)) {
    diagnostic("🆔🌐🔒 The secure web module loads https pages only; refused: " + url.absoluteString());
    return WebNavigationDecision::refuse;
  }
  if (isHostWhiteListed(url, config.hostsWhiteList)) {
    return WebNavigationDecision::allow;
  }
  reportNotWhiteListed(url, config.hostsWhiteList);
  if (isPdfDocument(url)) {
    return WebNavigationDecision::allow;
  }
  return WebNavigationDecision::openInBrowser;
}

}  // namespace morvik
