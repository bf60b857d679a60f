#include "cabinet/tables/IntrinsicTableView.h"

namespace morvik {

void IntrinsicTableView::setContentSize(platform::CGSize size) {
  UITableView::setContentSize(size);
  invalidateIntrinsicContentSize();
}

platform::CGSize IntrinsicTableView::intrinsicContentSize() const {
  // The content size is known only once the rows are laid out.
  const_cast<IntrinsicTableView*>(this)->layoutIfNeeded();
  return {noIntrinsicMetric, contentSize().height};
}

}  // namespace morvik
