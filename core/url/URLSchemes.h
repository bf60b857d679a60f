#pragma once

#include <string_view>

#include "platform/foundation/url/URL.h"

namespace morvik {

// Whether a text forms a URL and begins with "http://" or "https://" (the
// scheme words come from the string table). Case-sensitive: "HTTPS://" does
// not pass. Decides whether an authorization base is a web page or a deep
// link, and which web-authorization URLs the remote configuration accepts.
bool isHttpUrlString(std::string_view text);

// Whether a URL leaves the web: any scheme but exactly "http" or "https",
// and a URL without a scheme.
bool isCustomScheme(const platform::URL& url);

// Whether a URL is a web page over TLS: the scheme exactly "https" and a
// host.
bool isHttpsWebPage(const platform::URL& url);

// The same with "https" in any letter case: the links the SDK's servers send.
bool isHttpsWebPageInAnyCase(const platform::URL& url);

// Whether a URL is a web page in clear text: an "http" scheme in any letter
// case.
bool isClearTextWebPage(const platform::URL& url);

// Whether a link runs a script or reads what is on the device instead of
// naming a page or an application: a "javascript", "file" or "data" scheme,
// in any letter case.
bool isScriptOrLocalLink(const platform::URL& url);

// Whether a URL can never be a deep link into another application: a web
// page (http or https, in any letter case) or a script or local link.
bool isNeverAnApplicationLink(const platform::URL& url);

}  // namespace morvik
