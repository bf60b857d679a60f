/*
 * Gives a multi-line label a temporary height constraint while it is skeletonised and takes it
 * away afterwards. adjustSkeletonHeight sets the label's own height constraints aside in
 * SkeletonTextProperties before it adds the temporary one. On recover, the label deactivates the
 * temporary constraints, found by identifier, and restoreBackupHeightConstraints then reactivates
 * the ones set aside.
 */
#include "skeleton/text/LabelSkeletonHeight.h"

#include "platform/swift/Double.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/UIStackView.h"
#include "skeleton/layers/SkeletonSize.h"
#include "skeleton/text/SkeletonTextNode.h"
#include "skeleton/text/SkeletonTextProperties.h"

namespace morvik {

using platform::CGFloat;
using platform::NSLayoutAttribute;
using platform::NSLayoutConstraint;
using platform::UIView;

void LabelSkeletonHeight::adjustSkeletonHeight(platform::UILabel& label) {
  const auto custom = SkeletonTextProperties::skeletonTextNumberOfLines(label).customLines();
  const int requested = custom.value_or(label.numberOfLines());
  // A custom line count overrides the label's own. A count of 1, or any negative count, leaves the
  // height alone; 0 and 2 or more go on.
  if (requested != 0 && requested < 2) {
    return;
  }
  if (std::dynamic_pointer_cast<platform::UIStackView>(label.superview()) && label.bounds().size.height == 0 &&
      label.text().value_or("").empty()) {
    label.setText(" ");
  }
  const SkeletonTextNode node = *SkeletonTextNode::of(label);
  const int lines = node.estimatedNumberOfLines;
  const CGFloat desired = node.estimatedLineHeight * lines + node.multilineSpacing * (lines - 1) +
                          node.paddingInsets.top + node.paddingInsets.bottom;
  if (SkeletonSize::maxHeightOfSkeleton(label) >= desired) {
    return;
  }
  auto own = SkeletonSize::ownConstraints(label, NSLayoutAttribute::height);
  NSLayoutConstraint::deactivateConstraints(own);
  SkeletonTextProperties::setBackupHeightConstraints(label, std::move(own));
  addSkeletonHeightConstraint(label, desired);
}

void LabelSkeletonHeight::restoreBackupHeightConstraints(platform::UILabel& label) {
  const auto backup = SkeletonTextProperties::backupHeightConstraints(label);
  if (backup.empty()) {
    return;
  }
  NSLayoutConstraint::activateConstraints(backup);
  // Emptying the backup stops a second restore from reactivating the same constraints.
  SkeletonTextProperties::setBackupHeightConstraints(label, {});
}

std::vector<std::shared_ptr<NSLayoutConstraint>> LabelSkeletonHeight::skeletonHeightConstraints(const UIView& view) {
  std::vector<std::shared_ptr<NSLayoutConstraint>> added;
  for (const auto& constraint : SkeletonSize::ownConstraints(view, NSLayoutAttribute::height)) {
    // This is a substring match, so identifiers that carry a height suffix are found.
    if (constraint->identifier().find(constraintIdentifier) != std::string::npos) {
      added.push_back(constraint);
    }
  }
  return added;
}

void LabelSkeletonHeight::addSkeletonHeightConstraint(UIView& view, CGFloat height) {
  const auto constraint = view.heightAnchor()->constraintEqualToConstant(height);
  constraint->setIdentifier(constraintIdentifier + "." + platform::doubleDescription(height));
  constraint->setActive(true);
}

}  // namespace morvik
