#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/url/URL.h"

namespace morvik {

// The query of a URL (resolved against its base) as a dictionary, the items
// applied in order: a later item replaces an earlier one of the same name,
// and an item without "=" removes its name. Nil when the URL has no query.
std::optional<std::map<std::string, std::string>> queryParameters(const platform::URL& url);

// The URL with the item (encoded like every query item) after its existing
// ones; the URL unchanged for a nil value.
platform::URL appendingQueryItem(const platform::URL& url, std::string_view name,
                                 const std::optional<std::string>& value);

}  // namespace morvik
