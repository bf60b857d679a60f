#pragma once

#include <memory>

#include "platform/uikit/UIView.h"
#include "platform/webkit/page/WebPage.h"

namespace platform {

// The view a web view's scroll view scrolls: as large as its page laid out,
// drawing the part of it that is to be seen. Main thread only.
class WebPageView : public UIView {
public:
  using UIView::UIView;

  const std::shared_ptr<WebPage>& page() const { return page_; }
  void setPage(std::shared_ptr<WebPage> page) { page_ = std::move(page); }

  void draw(const CGRect& rect) const override;

private:
  std::shared_ptr<WebPage> page_;
};

}  // namespace platform
