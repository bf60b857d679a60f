#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/url/PercentEncoding.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/url/URLComponents.h"

namespace platform::testing {

// What must hold for any text given to the URL parser; the first broken
// promise, or "" when all hold. Shared by the fuzz target and the replay of
// its corpus in the normal test run.
inline std::string brokenURLInvariant(std::string_view text) {
  if (const std::optional<std::string> decoded = removingPercentEncoding(text)) {
    if (removingPercentEncoding(addingPercentEncoding(*decoded, URLAllowedCharacters::urlPathAllowed())) != decoded) {
      return "adding then removing percent encoding changed the text";
    }
  }
  const std::optional<URL> url = URL::fromString(text);
  if (!url) {
    return URLComponents::fromString(text).has_value() && !text.empty() ? "URLComponents accepted what URL rejected"
                                                                        : "";
  }
  if (url->absoluteString() != text) {
    return "absoluteString differs from the text";
  }
  URLComponents components = URLComponents::fromURL(*url, false);
  if (components.url() != url) {
    return "URLComponents(url:).url is not the URL";
  }
  const auto items = components.queryItems();
  components.setQueryItems(items);
  if (components.queryItems() != items || !components.url()) {
    return "query items did not survive being written back";
  }
  const URL appended = url->appendingPathComponent(text);
  if (URL::fromString(appended.absoluteString()) == std::nullopt) {
    return "appendingPathComponent made a text that is not a URL";
  }
  if (!URL::fromString(text, URL::fromString("https://h/a/b?q")) || !URL::fromString(text, url) ||
      !URL::fromString("../x:y//z", url)) {
    return "resolution against a base failed";
  }
  return "";
}

}  // namespace platform::testing
