#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Data.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

// What a page loads besides itself: its pictures and style sheets, each
// loaded once by its absolute http(s) URL through the loader the web view
// gives (its own session), at most PageLimits::subresources of them. A
// picture that fails to load or decode, or is too large, stays missing;
// the page shows it as nothing. `arrived` is told of each answer that
// changes what the page shows. Main thread only; answers for a page that is
// gone are dropped.
class PageResources : public std::enable_shared_from_this<PageResources> {
public:
  using LoadCompletion = std::function<void(std::optional<Data>)>;
  using Loader = std::function<void(const URL& url, LoadCompletion completion)>;
  enum class Kind { picture, styleSheet };

  PageResources(Loader loader, std::function<void(Kind)> arrived);

  // The picture at `url`, loading it on first ask; nil until it arrived.
  const RenderedImage* picture(const URL& url);
  // The style sheet at `url`, loading it on first ask; nil until it arrived.
  const std::string* styleSheet(const URL& url);

private:
  struct Entry {
    Kind kind;
    bool loaded = false;
    std::optional<RenderedImage> picture;
    std::string styleSheet;
  };

  Entry* entry(const URL& url, Kind kind);
  void answered(const std::string& key, std::optional<Data> data);

  Loader loader_;
  std::function<void(Kind)> arrived_;
  std::map<std::string, Entry> entries_;
  std::size_t styleBytesLeft_;
};

}  // namespace platform
