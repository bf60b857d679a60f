/*
 * Keeps one entry per absolute URL for the page's pictures and style sheets. The first ask through
 * picture or styleSheet creates the entry and starts a load. The loader's answer comes back to
 * answered, which fills the entry and tells arrived_.
 */
#include "platform/webkit/page/PageResources.h"

#include <utility>

#include "platform/swift/String.h"
#include "platform/uikit/image/ImageDecoding.h"
#include "platform/webkit/page/PageLimits.h"

namespace platform {

PageResources::PageResources(Loader loader, std::function<void(Kind)> arrived)
    : loader_(std::move(loader)), arrived_(std::move(arrived)), styleBytesLeft_(PageLimits::styleBytes) {}

// A URL already asked for as the other kind gets null and no second load. Past
// PageLimits::subresources entries, each new URL gets null every time it is asked, and a
// non-http(s) URL is never stored.
PageResources::Entry* PageResources::entry(const URL& url, Kind kind) {
  const std::string key = url.absoluteString();
  if (const auto known = entries_.find(key); known != entries_.end()) {
    return known->second.kind == kind ? &known->second : nullptr;
  }
  const std::string scheme = lowercased(url.scheme().value_or(""));
  if ((scheme != "http" && scheme != "https") || entries_.size() >= PageLimits::subresources) {
    return nullptr;
  }
  // The entry exists before the loader runs, so an answer given at once still finds it.
  Entry& added = entries_.emplace(key, Entry{.kind = kind, .loaded = false, .picture = std::nullopt, .styleSheet = {}})
                     .first->second;
  // weak_from_this is empty unless a shared_ptr owns this object; the lock then drops every
  // answer, as it does once the object is gone.
  const std::weak_ptr<PageResources> weakSelf = weak_from_this();
  loader_(url, [weakSelf, key](std::optional<Data> data) {
    if (const auto self = weakSelf.lock()) {
      self->answered(key, std::move(data));
    }
  });
  return &added;
}

void PageResources::answered(const std::string& key, std::optional<Data> data) {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.loaded) {
    return;
  }
  Entry& entry = found->second;
  entry.loaded = true;
  // A failed load still counts as loaded: styleSheet then returns an empty sheet, and arrived_ is
  // not told.
  if (!data) {
    return;
  }
  if (entry.kind == Kind::picture) {
    entry.picture = decodeImage(*data, 1, PageLimits::picturePixels);
    if (!entry.picture) {
      return;
    }
  } else {
    // The sheets a page loads share one budget, as its own style elements do.
    entry.styleSheet = std::string(data->stringView().substr(0, styleBytesLeft_));
    // substr stops at what is left, so this never goes below zero: with 64 KiB left, a 50 KiB
    // sheet leaves 14 KiB, and a next 20 KiB sheet keeps only 14 KiB.
    styleBytesLeft_ -= entry.styleSheet.size();
  }
  arrived_(entry.kind);
}

const RenderedImage* PageResources::picture(const URL& url) {
  const Entry* found = entry(url, Kind::picture);
  return found && found->picture ? &*found->picture : nullptr;
}

const std::string* PageResources::styleSheet(const URL& url) {
  const Entry* found = entry(url, Kind::styleSheet);
  return found && found->loaded ? &found->styleSheet : nullptr;
}

}  // namespace platform
