#pragma once

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/url/URL.h"

namespace morvik {

// What the web module does with one navigation of its page.
enum class WebNavigationDecision {
  allow,
  // Cancelled, and the URL goes to the application that takes its scheme.
  openOutside,
  // Cancelled, and the page goes to the system's in-app browser.
  openInBrowser,
  // Cancelled, and opened nowhere.
  refuse,
};

// The web module's rule for a navigation: a scheme other than exactly
// "http" or "https" goes outside; outside secure mode everything else is
// allowed. Secure mode loads https only and refuses http; of https pages a
// white-listed host, or a path ending in ".pdf" (letter case included)
// without a query or a fragment, is allowed, and everything else goes to
// the browser. A refused page and a host not on the list are logged. Pure
// but for those logs; any thread.
WebNavigationDecision decideWebNavigation(const platform::URL& url, bool isSecure, const RemoteConfig& config);

}  // namespace morvik
