/*
 * Implements the gradient views. The backing layer is made as a gradient layer, and each layout
 * pass rewrites its start and end points, locations and colours from the values its subclass
 * gives. The two-colour view also re-colours as soon as one of its colours is set.
 */
#include "kit/GradientViews.h"

#include <utility>

namespace morvik {

using platform::CGPoint;

std::shared_ptr<platform::CALayer> GradientView::makeBackingLayer() const {
  return platform::make<platform::CAGradientLayer>();
}

std::shared_ptr<platform::CAGradientLayer> GradientView::gradientLayer() const {
  // The static cast holds only because makeBackingLayer makes the backing layer a gradient layer.
  return std::static_pointer_cast<platform::CAGradientLayer>(layer());
}

void GradientView::layoutSubviews() {
  UIView::layoutSubviews();
  const auto gradient = gradientLayer();
  if (horizontalMode_ && diagonalMode_) {
    gradient->setStartPoint(CGPoint{1, 0});
    gradient->setEndPoint(CGPoint{0, 1});
  } else if (horizontalMode_) {
    gradient->setStartPoint(CGPoint{0, 0.5});
    gradient->setEndPoint(CGPoint{1, 0.5});
  } else if (diagonalMode_) {
    gradient->setStartPoint(CGPoint{0, 0});
    gradient->setEndPoint(CGPoint{1, 1});
  } else {
    gradient->setStartPoint(CGPoint{0.5, 0});
    gradient->setEndPoint(CGPoint{0.5, 1});
  }
  gradient->setLocations(gradientLocations());
  applyColors();
}

void GradientView::applyColors() const {
  const auto traits = traitCollection();
  std::vector<platform::CGColorRef> colors;
  for (const auto& color : gradientColors()) {
    // Colours are resolved for the traits current at the call, so the layer keeps those fixed
    // colours until this runs again.
    colors.push_back((color ? color : platform::UIColor::clear())->resolvedColor(traits)->cgColor());
  }
  gradientLayer()->setColors(std::move(colors));
}

void TwoGradientView::setStartColor(std::shared_ptr<platform::UIColor> color) {
  startColor_ = std::move(color);
  applyColors();
}

void TwoGradientView::setEndColor(std::shared_ptr<platform::UIColor> color) {
  endColor_ = std::move(color);
  applyColors();
}

}  // namespace morvik
