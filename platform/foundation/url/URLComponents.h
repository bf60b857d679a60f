#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URIReference.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/url/URLQueryItem.h"

namespace platform {

// The platform's URLComponents: a URL reference taken apart so that its
// query can be read and replaced, most often as query items. Parsed by the
// same strict parser as URL; untouched parts are kept exactly as written, so
// `URLComponents(url:).url` gives the same URL back.
// Query items are written with one deliberate departure from the platform:
// "+" in names and values is encoded as "%2B", because servers read a
// literal "+" in a query as a space. Reading leaves "+" as it is.
// A value type; not synchronised.
class MORVIK_PLATFORM_EXPORT URLComponents {
public:
  // Empty components: no scheme, no authority, empty path, no query.
  URLComponents() = default;
  // `URLComponents(string:)`: nil when the text is not a URI reference.
  static std::optional<URLComponents> fromString(std::string_view string);
  // `URLComponents(url:resolvingAgainstBaseURL:)`: the URL's absolute string
  // when resolving, its relative string otherwise. Cannot fail.
  static URLComponents fromURL(const URL& url, bool resolvingAgainstBaseURL);

  std::optional<std::string> scheme() const;
  // Percent-decoded; an IP literal without its brackets.
  std::optional<std::string> host() const;
  // Nil when absent or empty.
  std::optional<int> port() const;
  // Percent-decoded; "" when the reference has no path.
  std::string path() const;

  const std::optional<std::string>& percentEncodedQuery() const { return percentEncodedQuery_; }
  // Percent-decoded.
  std::optional<std::string> query() const;
  // Encodes what the query may not hold; nil removes the "?".
  void setQuery(const std::optional<std::string>& query);

  // The query split on "&", each item split at its first "=" and decoded
  // once; order and duplicates kept. Nil without a query, empty for "?".
  std::optional<std::vector<URLQueryItem>> queryItems() const;
  // Replaces the query: names and values encoded (with "&", "=" and "+"),
  // "name" for a nil value; an empty list leaves a bare "?", nil no "?".
  void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);

  // The text of the reference; the URL it forms, nil for the empty reference.
  std::string string() const;
  std::optional<URL> url() const;

private:
  // Scheme, authority and path as written, with their components.
  std::string head_;
  URIReference headComponents_;
  std::optional<std::string> percentEncodedQuery_;
  std::optional<std::string> percentEncodedFragment_;
};

}  // namespace platform
