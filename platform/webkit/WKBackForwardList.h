#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URL.h"
#include "platform/objc/NSObject.h"

namespace platform {

// One page of a web view's history: where it ended up, where its
// navigation began (before redirects), and its title.
class MORVIK_PLATFORM_EXPORT WKBackForwardListItem : public NSObject {
public:
  WKBackForwardListItem(URL url, URL initialURL, std::optional<std::string> title)
      : url_(std::move(url)), initialURL_(std::move(initialURL)), title_(std::move(title)) {}

  const URL& url() const { return url_; }
  const URL& initialURL() const { return initialURL_; }
  const std::optional<std::string>& title() const { return title_; }

private:
  URL url_;
  URL initialURL_;
  std::optional<std::string> title_;
};

// The pages a web view committed, in order, and the one it shows. A commit
// of a new page drops the pages ahead of the current one; going back or
// forward moves the current one. Main thread only.
class MORVIK_PLATFORM_EXPORT WKBackForwardList : public NSObject {
public:
  std::shared_ptr<WKBackForwardListItem> currentItem() const { return itemAt(0); }
  std::shared_ptr<WKBackForwardListItem> backItem() const { return itemAt(-1); }
  std::shared_ptr<WKBackForwardListItem> forwardItem() const { return itemAt(1); }
  // `offset` pages from the current one; nil past either end.
  std::shared_ptr<WKBackForwardListItem> itemAt(int offset) const;
  std::vector<std::shared_ptr<WKBackForwardListItem>> backList() const;
  std::vector<std::shared_ptr<WKBackForwardListItem>> forwardList() const;

  // The web view's side.
  void push(std::shared_ptr<WKBackForwardListItem> item);
  // Puts `item` in place of the current one (a reload).
  void replaceCurrent(std::shared_ptr<WKBackForwardListItem> item);
  // Makes `target` the current page, with `item` in its place (a page gone
  // from the list meanwhile is pushed instead).
  void moveTo(const WKBackForwardListItem& target, std::shared_ptr<WKBackForwardListItem> item);

private:
  std::vector<std::shared_ptr<WKBackForwardListItem>> items_;
  std::optional<std::size_t> current_;
};

}  // namespace platform
