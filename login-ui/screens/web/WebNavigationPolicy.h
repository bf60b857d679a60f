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
};

// The web module's rule for a navigation: a scheme other than exactly
// "http" or "https" goes outside; outside secure mode everything else is
// allowed; in secure mode a white-listed host, or a URL whose text ends in
// ".pdf" (as written, letter case included), is allowed, and everything
// else goes to the browser. A host not on the list is logged. Pure but for
// that log; any thread.
WebNavigationDecision decideWebNavigation(const platform::URL& url, bool isSecure, const RemoteConfig& config);

}  // namespace morvik
