/*
 * Classifies URLs and texts by scheme using the string table's scheme words. Text checks and the
 * exact URL checks compare letter case as written. The "in any letter case" checks lower-case the
 * URL's scheme first.
 */
#include "core/url/URLSchemes.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/resources/StringTable.h"
#include "platform/foundation/url/URIReference.h"
#include "platform/swift/String.h"

namespace morvik {
namespace {

const std::string& httpScheme() { return StringTable::text(StringTable::Plain::networkCommonHttp); }
const std::string& httpsScheme() { return StringTable::text(StringTable::Plain::networkCommonHttps); }

bool hasSchemeAmong(const platform::URL& url, const auto& schemes) {
  // A URL without a scheme becomes "", which matches none of the listed words; the listed words
  // must be lower case to match.
  const std::string scheme = platform::lowercased(url.scheme().value_or(""));
  return std::ranges::find(schemes, scheme) != schemes.end();
}

bool beginsWithScheme(std::string_view text, const std::string& scheme) {
  // The scheme must be followed directly by "://", so "https:foo" fails.
  return text.starts_with(scheme) && text.substr(scheme.size()).starts_with("://");
}

bool hasHost(const platform::URL& url) {
  const std::optional<std::string> host = url.host();
  // An empty host counts the same as no host.
  return host && !host->empty();
}

}  // namespace

bool isHttpUrlString(std::string_view text) {
  // The scheme first: it is cheap and turns most texts away. The parse is
  // what URL(string:) accepts, without making the URL (the remote
  // configuration checks many of them).
  return (beginsWithScheme(text, httpScheme()) || beginsWithScheme(text, httpsScheme())) &&
         platform::URIReference::parse(text).has_value();
}

bool isCustomScheme(const platform::URL& url) {
  const std::optional<std::string> scheme = url.scheme();
  // A URL without a scheme compares unequal to both, so it counts as custom.
  return scheme != httpsScheme() && scheme != httpScheme();
}

// Exact comparison: "HTTPS" fails here but passes `isHttpsWebPageInAnyCase`.
bool isHttpsWebPage(const platform::URL& url) { return url.scheme() == httpsScheme() && hasHost(url); }

bool isHttpsWebPageInAnyCase(const platform::URL& url) {
  const std::array<std::string_view, 1> secure{httpsScheme()};
  return hasSchemeAmong(url, secure) && hasHost(url);
}

bool isClearTextWebPage(const platform::URL& url) {
  const std::array<std::string_view, 1> clearText{httpScheme()};
  return hasSchemeAmong(url, clearText);
}

bool isScriptOrLocalLink(const platform::URL& url) {
  static constexpr std::array<std::string_view, 3> schemes{"javascript", "file", "data"};
  return hasSchemeAmong(url, schemes);
}

bool isNeverAnApplicationLink(const platform::URL& url) {
  const std::array<std::string_view, 2> web{httpScheme(), httpsScheme()};
  return isScriptOrLocalLink(url) || hasSchemeAmong(url, web);
}

}  // namespace morvik
