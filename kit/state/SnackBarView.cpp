/*
 * Builds the snack bar's two subviews when the view initializes: a rounded plate that fills the
 * whole view, and a white label of up to two lines inset from the view's edges.
 */
#include "kit/state/SnackBarView.h"

#include "core/appearance/Palette.h"
#include "kit/ViewLayoutHelpers.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

// Space between the label and the left and right edges of the bar.
constexpr platform::CGFloat kHorizontalPadding = 16;
// Space above and below the label. Nothing here sets the bar's own height, so it follows the
// label: a 36-point label gives a 14 + 36 + 14 = 64-point bar.
constexpr platform::CGFloat kVerticalPadding = 14;

}  // namespace

void SnackBarView::didInit() {
  UIView::didInit();
  backgroundView_ = platform::make<platform::UIView>();
  backgroundView_->setBackgroundColor(Palette::snackBarBackground());
  backgroundView_->layer()->setCornerRadius(cornerRadius);
  labelView_ = platform::make<platform::UILabel>();
  labelView_->setNumberOfLines(2);
  labelView_->setTextColor(platform::UIColor::white());
  labelView_->setFont(platform::UIFont::systemFont(15));
  // The text given at construction is shown as is; nothing in this file changes it later.
  labelView_->setText(text_);
  labelView_->setTranslatesAutoresizingMaskIntoConstraints(false);

  addSubview(backgroundView_);
  addSubview(labelView_);
  pinToSuperviewEdges(*backgroundView_);
  // The label is tied to the bar itself, not to the plate, so the plate only follows the bar's
  // size.
  platform::NSLayoutConstraint::activateConstraints({
      labelView_->topAnchor()->constraintEqualToAnchor(topAnchor(), kVerticalPadding),
      labelView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor(), -kVerticalPadding),
      labelView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kHorizontalPadding),
      labelView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kHorizontalPadding),
  });
}

}  // namespace morvik
