#pragma once

#include "platform/uikit/lists/UITableView.h"

namespace morvik {

// A table as high as its content: a new content size invalidates the
// intrinsic size, which lays the table out first and answers the content's
// height (and no width). Make it with platform::make; main thread only.
class IntrinsicTableView : public platform::UITableView {
public:
  using UITableView::UITableView;

  void setContentSize(platform::CGSize size) override;
  platform::CGSize intrinsicContentSize() const override;
};

}  // namespace morvik
