#include "core/url/URLSchemes.h"

#include <string>

#include "core/resources/StringTable.h"

namespace morvik {
namespace {

const std::string& httpScheme() { return StringTable::text(StringTable::Plain::networkCommonHttp); }
const std::string& httpsScheme() { return StringTable::text(StringTable::Plain::networkCommonHttps); }

bool beginsWithScheme(std::string_view text, const std::string& scheme) {
  return text.starts_with(scheme) && text.substr(scheme.size()).starts_with("://");
}

}  // namespace

bool isHttpUrlString(std::string_view text) {
  if (!platform::URL::fromString(text)) {
    return false;
  }
  return beginsWithScheme(text, httpScheme()) || beginsWithScheme(text, httpsScheme());
}

bool isCustomScheme(const platform::URL& url) {
  const std::optional<std::string> scheme = url.scheme();
  return scheme != httpsScheme() && scheme != httpScheme();
}

}  // namespace morvik
