#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URL.h"

namespace platform {

// What a server answered, apart from the body: the platform's URLResponse.
// HTTP answers are HTTPURLResponse (test with std::dynamic_pointer_cast).
// Immutable; shared by std::shared_ptr between threads.
class MORVIK_PLATFORM_EXPORT URLResponse {
public:
  URLResponse(std::optional<URL> url, std::optional<std::string> mimeType, std::int64_t expectedContentLength)
      : url_(std::move(url)), mimeType_(std::move(mimeType)), expectedContentLength_(expectedContentLength) {}
  virtual ~URLResponse() = default;

  // The URL that answered: the last one, after redirects.
  const std::optional<URL>& url() const { return url_; }
  // The media type, lower case, without parameters.
  const std::optional<std::string>& mimeType() const { return mimeType_; }
  // -1 when unknown.
  std::int64_t expectedContentLength() const { return expectedContentLength_; }

private:
  std::optional<URL> url_;
  std::optional<std::string> mimeType_;
  std::int64_t expectedContentLength_;
};

}  // namespace platform
