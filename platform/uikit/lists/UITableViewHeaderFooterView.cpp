/*
 * Sets up a section header or footer view: didInit adds the pinned content view, and an optional
 * background view is swapped in behind every other subview and stretched to the bounds on each
 * layout.
 */
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"

#include <utility>

#include "platform/uikit/lists/ContentView.h"

namespace platform {

UITableViewHeaderFooterView::UITableViewHeaderFooterView(std::optional<std::string> reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)) {}

void UITableViewHeaderFooterView::didInit() {
  UIView::didInit();
  contentView_ = addPinnedContentView(*this);
}

void UITableViewHeaderFooterView::setBackgroundView(std::shared_ptr<UIView> view) {
  // Setting the same view again returns early, so it is not removed and reinserted.
  if (backgroundView_ == view) {
    return;
  }
  if (backgroundView_) {
    backgroundView_->removeFromSuperview();
  }
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    // Index 0 puts the background beneath the content view added in didInit.
    insertSubview(backgroundView_, 0);
    setNeedsLayout();
  }
}

void UITableViewHeaderFooterView::layoutSubviews() {
  if (backgroundView_) {
    backgroundView_->setFrame({{0, 0}, bounds().size});
  }
}

}  // namespace platform
