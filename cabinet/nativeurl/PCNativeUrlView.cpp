/*
 * Builds the page's root view in didInit: a table sized to its rows and pinned to every edge, fed
 * by the weakly held delegate, plus a minimum-height constraint left inactive.
 */
#include "cabinet/nativeurl/PCNativeUrlView.h"

#include "core/appearance/Palette.h"
#include "kit/ViewLayoutHelpers.h"

namespace morvik {

PCNativeUrlView::PCNativeUrlView(const std::shared_ptr<PCNativeUrlViewDelegate>& delegate) : delegate_(delegate) {}

void PCNativeUrlView::didInit() {
  UIView::didInit();
  setBackgroundColor(Palette::sheetBackground());
  tableView_ = platform::make<IntrinsicTableView>(platform::CGRect::zero(), platform::UITableViewStyle::plain);
  tableView_->setBackgroundColor(platform::UIColor::clear());
  tableView_->setContentInsetAdjustmentBehavior(platform::UIScrollViewContentInsetAdjustmentBehavior::never);
  tableView_->setSeparatorStyle(platform::UITableViewCellSeparatorStyle::none);
  tableView_->setRowHeight(platform::UITableView::automaticDimension);
  // If the delegate is already gone, the table is left without a source or delegate.
  if (const auto delegate = delegate_.lock()) {
    tableView_->setDataSource(delegate);
    tableView_->setDelegate(delegate);
  }
  addSubview(tableView_);
  pinToSuperviewEdges(*tableView_);
  // The constraint is created but not activated. The controller's setStaticHeight switches it,
  // holding the view at 250 points or more while loading or showing an error.
  heightConstraint_ = heightAnchor()->constraintGreaterThanOrEqualToConstant(kStaticHeight);
}

}  // namespace morvik
