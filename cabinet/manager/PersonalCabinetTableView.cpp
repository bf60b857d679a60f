/*
 * Sets up the cabinet table's look and its single height constraint, then keeps that constraint's
 * constant equal to a measured or given height, telling the weakly held height delegate after each
 * change.
 */
#include "cabinet/manager/PersonalCabinetTableView.h"

#include <utility>

namespace morvik {

PersonalCabinetTableView::PersonalCabinetTableView(std::weak_ptr<MVKTableViewHeightDelegate> heightDelegate)
    : UITableView(platform::CGRect::zero(), platform::UITableViewStyle::plain),
      heightDelegate_(std::move(heightDelegate)) {}

void PersonalCabinetTableView::didInit() {
  UITableView::didInit();
  setAllowsSelection(false);
  setScrollEnabled(false);
  setBackgroundColor(platform::UIColor::clear());
  setSeparatorStyle(platform::UITableViewCellSeparatorStyle::none);
  // The constraint starts at the current content height, and the two height setters below expect
  // it to exist, so neither may run before didInit.
  constraint_ = heightAnchor()->constraintEqualToConstant(contentSize().height);
  // Below required, so the partner's own constraints win over the content's height.
  constraint_->setPriority(999);
  constraint_->setActive(true);
}

void PersonalCabinetTableView::recalculateConstraints() {
  // Reloading and laying out first makes contentSize reflect the current rows before it is copied
  // into the constraint.
  reloadData();
  layoutIfNeeded();
  constraint_->setConstant(contentSize().height);
  tellHeightDelegate();
}

void PersonalCabinetTableView::setHeightConstraint(platform::CGFloat height) {
  constraint_->setConstant(height);
  tellHeightDelegate();
}

void PersonalCabinetTableView::tellHeightDelegate() const {
  if (const auto delegate = heightDelegate_.lock()) delegate->updateHeight();
}

}  // namespace morvik
