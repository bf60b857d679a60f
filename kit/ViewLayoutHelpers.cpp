/*
 * Shared layout and styling helpers. Two of them pin a view, or a new layout guide, edge to edge
 * with activated constraints; the third sets the layer's shadow values. None keeps state, and each
 * works on the view passed in.
 */
#include "kit/ViewLayoutHelpers.h"

#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {

void pinToSuperviewEdges(platform::UIView& view) {
  const auto superview = view.superview();
  if (!superview) {
    return;
  }
  // Without switching the mask off, the constraints made from autoresizing would conflict with the
  // four edge constraints.
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      view.topAnchor()->constraintEqualToAnchor(superview->topAnchor()),
      view.leadingAnchor()->constraintEqualToAnchor(superview->leadingAnchor()),
      view.trailingAnchor()->constraintEqualToAnchor(superview->trailingAnchor()),
      view.bottomAnchor()->constraintEqualToAnchor(superview->bottomAnchor()),
  });
}

std::shared_ptr<platform::UILayoutGuide> addPinnedLayoutGuide(platform::UIView& view) {
  auto guide = platform::make<platform::UILayoutGuide>();
  // A guide is not a view, so there is no autoresizing mask to switch off here.
  view.addLayoutGuide(guide);
  platform::NSLayoutConstraint::activateConstraints({
      guide->topAnchor()->constraintEqualToAnchor(view.topAnchor()),
      guide->leftAnchor()->constraintEqualToAnchor(view.leftAnchor()),
      guide->bottomAnchor()->constraintEqualToAnchor(view.bottomAnchor()),
      guide->rightAnchor()->constraintEqualToAnchor(view.rightAnchor()),
  });
  return guide;
}

void applyShadow(platform::UIView& view, const std::shared_ptr<platform::UIColor>& color, platform::CGSize offset,
                 platform::CGFloat radius, float opacity) {
  const auto& layer = view.layer();
  // A nil colour sets no shadow colour instead of leaving the previous one in place.
  layer->setShadowColor(color ? color->cgColor() : nullptr);
  layer->setShadowOffset(offset);
  layer->setShadowRadius(radius);
  layer->setShadowOpacity(opacity);
}

}  // namespace morvik
