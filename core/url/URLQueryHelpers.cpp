/*
 * Reads a URL's query into a dictionary and appends a query item by rebuilding the URL's
 * components.
 */
#include "core/url/URLQueryHelpers.h"

#include <vector>

#include "platform/foundation/url/URLComponents.h"

namespace morvik {

std::optional<std::map<std::string, std::string>> queryParameters(const platform::URL& url) {
  const std::optional<std::vector<platform::URLQueryItem>> items =
      platform::URLComponents::fromURL(url, true).queryItems();
  if (!items) {
    return std::nullopt;
  }
  std::map<std::string, std::string> parameters;
  for (const platform::URLQueryItem& item : *items) {
    // Items are applied in order: "?a=1&a=2&b" gives {a: "2"}, while "a=" keeps an empty value.
    if (item.value) {
      parameters[item.name] = *item.value;
    } else {
      parameters.erase(item.name);
    }
  }
  return parameters;
}

platform::URL appendingQueryItem(const platform::URL& url, std::string_view name,
                                 const std::optional<std::string>& value) {
  // Whenever a step fails, the original URL comes back rather than nothing.
  if (!value) {
    return url;
  }
  std::optional<platform::URLComponents> components = platform::URLComponents::fromString(url.absoluteString());
  if (!components) {
    return url;
  }
  std::vector<platform::URLQueryItem> items = components->queryItems().value_or(std::vector<platform::URLQueryItem>{});
  // A duplicate name is not replaced: the new item follows any existing one.
  items.push_back({std::string(name), value});
  components->setQueryItems(items);
  return components->url().value_or(url);
}

}  // namespace morvik
