#include "core/url/URLSchemes.h"

#include <string>

#include "core/resources/StringTable.h"
#include "platform/foundation/url/URIReference.h"

namespace morvik {
namespace {

const std::string& httpScheme() { return StringTable::text(StringTable::Plain::networkCommonHttp); }
const std::string& httpsScheme() { return StringTable::text(StringTable::Plain::networkCommonHttps); }

bool beginsWithScheme(std::string_view text, const std::string& scheme) {
  return text.starts_with(scheme) && text.substr(scheme.size()).starts_with("://");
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
  return scheme != httpsScheme() && scheme != httpScheme();
}

}  // namespace morvik
