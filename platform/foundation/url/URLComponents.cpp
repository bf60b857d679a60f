/*
 * Splits a reference once into a head (scheme, authority and path text with its parsed spans) and
 * separately held query and fragment strings, so the query can be replaced without parsing again.
 * `head_` and `headComponents_` are set together only in `fromString`, where the query and
 * fragment spans are cleared so that no span points past `head_`. `string()` joins the three
 * pieces with "?" and "#", and `url()` parses that text as a new URL without a base.
 */
#include "platform/foundation/url/URLComponents.h"

#include <charconv>
#include <utility>

#include "platform/foundation/url/PercentEncoding.h"
#include "platform/swift/FatalError.h"

namespace platform {
namespace {

// Without "&" and "=", an encoded name or value cannot split into extra items or a second name
// when read back.
constexpr URLAllowedCharacters kQueryItemAllowed = URLAllowedCharacters::urlQueryAllowed().removing("&=+");

// "name", "name=" or "name=value", each side decoded once; "+" stays "+".
URLQueryItem decodedQueryItem(std::string_view item) {
  // Only the first "=" splits: "a=b=c" gives name "a" and value "b=c"; with no "=", the whole item
  // is the name and the value is nil.
  const std::size_t equals = item.find('=');
  std::optional<std::string> value;
  if (equals != std::string_view::npos) {
    value = percentDecodedOrAsWritten(item.substr(equals + 1));
  }
  return {percentDecodedOrAsWritten(item.substr(0, equals)), std::move(value)};
}

}  // namespace

std::optional<URLComponents> URLComponents::fromString(std::string_view string) {
  std::optional<URIReference> components = URIReference::parse(string);
  if (!components) {
    return std::nullopt;
  }
  URLComponents result;
  // The head is the text up to the path's end; since it starts the string, the parsed offsets stay
  // valid in it.
  result.head_ = std::string(string.substr(0, components->path.end()));
  if (components->query) {
    // The query text without its "?", still percent-encoded.
    result.percentEncodedQuery_ = std::string(components->query->in(string));
  }
  if (components->fragment) {
    result.percentEncodedFragment_ = std::string(components->fragment->in(string));
  }
  // Cleared so `headComponents_` describes only `head_`.
  components->query.reset();
  components->fragment.reset();
  result.headComponents_ = *components;
  return result;
}

URLComponents URLComponents::fromURL(const URL& url, bool resolvingAgainstBaseURL) {
  // Cannot fail: a URL's text is always a reference.
  std::optional<URLComponents> components =
      fromString(resolvingAgainstBaseURL ? url.absoluteString() : url.relativeString());
  if (!components) {
    fatalError("URLComponents rejected the text of a URL");
  }
  return std::move(*components);
}

std::optional<std::string> URLComponents::scheme() const {
  if (!headComponents_.scheme) {
    return std::nullopt;
  }
  return std::string(headComponents_.scheme->in(head_));
}

std::optional<std::string> URLComponents::host() const {
  if (!headComponents_.host) {
    return std::nullopt;
  }
  return percentDecodedOrAsWritten(headComponents_.host->in(head_));
}

std::optional<int> URLComponents::port() const {
  if (!headComponents_.port || headComponents_.port->length == 0) {
    return std::nullopt;
  }
  const std::string_view digits = headComponents_.port->in(head_);
  int port = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), port);  // digits up to 65535
  return port;
}

// An absent path is an empty span and reads as "".
std::string URLComponents::path() const { return percentDecodedOrAsWritten(headComponents_.path.in(head_)); }

std::optional<std::string> URLComponents::query() const {
  if (!percentEncodedQuery_) {
    return std::nullopt;
  }
  return percentDecodedOrAsWritten(*percentEncodedQuery_);
}

void URLComponents::setQuery(const std::optional<std::string>& query) {
  if (!query) {
    percentEncodedQuery_.reset();
    return;
  }
  // The query set keeps "&", "=" and "+", so "a=1&b=2" stays two items; characters outside the
  // set, such as space or "#", are escaped.
  percentEncodedQuery_ = addingPercentEncoding(*query, URLAllowedCharacters::urlQueryAllowed());
}

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
  if (!percentEncodedQuery_) {
    return std::nullopt;
  }
  std::vector<URLQueryItem> items;
  // A bare "?" gives no items rather than one empty item.
  if (percentEncodedQuery_->empty()) {
    return items;
  }
  std::string_view rest = *percentEncodedQuery_;
  // Splits on every "&": "a&&b" gives three items, the middle one with an empty name and a nil
  // value; "a&" ends with such an empty item.
  while (true) {
    const std::size_t ampersand = rest.find('&');
    items.push_back(decodedQueryItem(rest.substr(0, ampersand)));
    if (ampersand == std::string_view::npos) {
      return items;
    }
    rest.remove_prefix(ampersand + 1);
  }
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
  if (!items) {
    percentEncodedQuery_.reset();
    return;
  }
  std::string query;
  for (std::size_t index = 0; index < items->size(); ++index) {
    const URLQueryItem& item = (*items)[index];
    if (index > 0) {
      query += '&';
    }
    query += addingPercentEncoding(item.name, kQueryItemAllowed);
    // A nil value writes the bare name, an empty one writes "name=".
    if (item.value) {
      query += '=';
      query += addingPercentEncoding(*item.value, kQueryItemAllowed);
    }
  }
  // An empty list gives the empty query, so `string()` still writes a bare "?".
  percentEncodedQuery_ = std::move(query);
}

std::string URLComponents::string() const {
  std::string text = head_;
  if (percentEncodedQuery_) {
    text.append("?").append(*percentEncodedQuery_);
  }
  if (percentEncodedFragment_) {
    text.append("#").append(*percentEncodedFragment_);
  }
  return text;
}

// Parsed without a base; the empty reference yields nil because `URL::fromString` rejects empty
// text.
std::optional<URL> URLComponents::url() const { return URL::fromString(string()); }

}  // namespace platform
