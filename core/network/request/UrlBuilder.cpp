#include "core/network/request/UrlBuilder.h"

#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/FatalError.h"

namespace morvik {

platform::URL UrlBuilder::build() const {
  platform::URL joined = path_.empty() ? baseUrl_ : baseUrl_.appendingPathComponent(path_);
  if (!joined.baseURL()) {
    return joined;  // its components put together again are its own text: no need to parse it again
  }
  std::optional<platform::URL> url = platform::URLComponents::fromURL(joined, false).url();
  if (!url) {
    platform::fatalError("Can't build url");
  }
  return *url;
}

}  // namespace morvik
