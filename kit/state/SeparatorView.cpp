/*
 * Makes a 1-point-tall line in black at 12% opacity; its width and position come from the caller's
 * constraints.
 */
#include "kit/state/SeparatorView.h"

#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {

void SeparatorView::didInit() {
  UIView::didInit();
  setBackgroundColor(platform::UIColor::black()->withAlphaComponent(0.12));
  setTranslatesAutoresizingMaskIntoConstraints(false);
  heightAnchor()->constraintEqualToConstant(1)->setActive(true);
}

}  // namespace morvik
