/*
 * Lays out and draws a panel's sheet: a clear surface holding a container view for background,
 * corners and border, a grab handle above it, and the content view inside the container.
 * Constraints made once in didInit get their constants in updateConstraints whenever a setter
 * marks them stale, while the handle's constraints are remade outright when the attached edge
 * changes. At layout the appearance is copied onto the container's layer and onto one shape layer
 * per shadow, each beneath the container and masked so its shadow shows only outside the
 * container's outline. The grab band and intrinsic size are derived on request from position,
 * margins and padding.
 */
#include "panel/views/SurfaceView.h"

#include <algorithm>

#include "panel/logging/PanelLogging.h"
#include "panel/views/SurfaceCornerPath.h"
#include "platform/quartzcore/animation/CATransaction.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/UIStackView.h"

namespace morvik {

using platform::CACornerMask;
using platform::CGFloat;
using platform::CGPoint;
using platform::CGRect;
using platform::NSLayoutConstraint;

namespace {

// Tags each constraint with one shared identifier, which shows in Auto Layout's constraint
// descriptions, then activates them all in one call.
void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints, const std::string& identifier) {
  for (const auto& constraint : constraints) {
    constraint->setIdentifier(identifier);
  }
  NSLayoutConstraint::activateConstraints(constraints);
}

// The container's margin on the edge the panel is attached to.
CGFloat attachedMargin(const platform::UIEdgeInsets& margins, SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
      return margins.top;
    case SheetPanelPosition::left:
      return margins.left;
    case SheetPanelPosition::bottom:
      return margins.bottom;
    case SheetPanelPosition::right:
      return margins.right;
  }
  // Reached only for a position value outside the four named cases.
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

// The two corners away from the attached edge.
CACornerMask innerCorners(SheetPanelPosition position) {
  // Example: a bottom panel rounds its MinY pair, the corners along the edge that faces the
  // screen's interior.
  switch (position) {
    case SheetPanelPosition::top:
      return CACornerMask::layerMinXMaxYCorner() | CACornerMask::layerMaxXMaxYCorner();
    case SheetPanelPosition::left:
      return CACornerMask::layerMaxXMinYCorner() | CACornerMask::layerMaxXMaxYCorner();
    case SheetPanelPosition::bottom:
      return CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMaxXMinYCorner();
    case SheetPanelPosition::right:
      return CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMinXMaxYCorner();
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

}  // namespace

void SurfaceView::didInit() {
  UIView::didInit();
  // Calls the base setter directly: this class's override writes into the appearance instead, and
  // the surface's own layer has to stay clear so only the container shows a background.
  UIView::setBackgroundColor(platform::UIColor::clear());
  // Shadows and an overflowing container reach beyond the bounds, so the surface must not clip.
  setClipsToBounds(false);

  containerView_ = platform::make<platform::UIView>();
  addSubview(containerView_);
  containerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Pinned to all four edges with constant 0 for now; updateConstraints sets the real constants
  // from margins and overflow.
  containerConstraints_ = {
      containerView_->topAnchor()->constraintEqualToAnchor(topAnchor()),
      containerView_->leftAnchor()->constraintEqualToAnchor(leftAnchor()),
      containerView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor()),
      containerView_->rightAnchor()->constraintEqualToAnchor(rightAnchor()),
  };
  activate({containerConstraints_.top, containerConstraints_.left, containerConstraints_.bottom,
            containerConstraints_.right},
           "SheetPanel-surface-container");

  // Added after the container, so the handle is drawn above it.
  grabberHandle_ = platform::make<GrabberView>();
  addSubview(grabberHandle_);
  grabberHandle_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // Anchored to the edge given by position_, which is bottom until setPosition changes it.
  grabberHandleConstraints_ = makeGrabberHandleConstraints();
  activate({grabberHandleConstraints_.edgePadding, grabberHandleConstraints_.center, grabberHandleConstraints_.width,
            grabberHandleConstraints_.height},
           "SheetPanel-surface-grabber");

  // Creates layers for the default appearance's one shadow; each goes in at index 0, below the
  // container and handle.
  rebuildShadowLayers();
}

// --- Properties

void SurfaceView::setGrabberHandlePadding(CGFloat padding) {
  // These setters only store the value and mark constraints stale; updateConstraints turns it into
  // constraint constants on the next pass.
  grabberHandlePadding_ = padding;
  setNeedsUpdateConstraints();
}

void SurfaceView::setGrabberHandleSize(platform::CGSize size) {
  grabberHandleSize_ = size;
  setNeedsUpdateConstraints();
}

void SurfaceView::setContentPadding(const platform::UIEdgeInsets& padding) {
  contentPadding_ = padding;
  setNeedsUpdateConstraints();
}

void SurfaceView::setContainerMargins(const platform::UIEdgeInsets& margins) {
  containerMargins_ = margins;
  setNeedsUpdateConstraints();
}

void SurfaceView::setContainerOverflow(CGFloat overflow) {
  containerOverflow_ = overflow;
  setNeedsUpdateConstraints();
}

void SurfaceView::setAppearance(std::shared_ptr<SurfaceAppearance> appearance) {
  appearance_ = std::move(appearance);
  // The new appearance may hold a different number of shadows, so the layers are made afresh
  // before the next layout fills them in.
  rebuildShadowLayers();
  setNeedsLayout();
}

void SurfaceView::setPosition(SheetPanelPosition position) {
  // Same edge: the handle's anchors already fit, so nothing is rebuilt.
  if (position == position_) {
    return;
  }
  position_ = position;
  // The old handle constraints tie to another edge's anchor, so they are deactivated before the
  // new set is activated; otherwise both sets would be active at once and conflict.
  NSLayoutConstraint::deactivateConstraints({grabberHandleConstraints_.edgePadding, grabberHandleConstraints_.center,
                                             grabberHandleConstraints_.width, grabberHandleConstraints_.height});
  grabberHandleConstraints_ = makeGrabberHandleConstraints();
  activate({grabberHandleConstraints_.edgePadding, grabberHandleConstraints_.center, grabberHandleConstraints_.width,
            grabberHandleConstraints_.height},
           "SheetPanel-surface-grabber");
  // Container constants depend on the attached edge, since overflow goes past it, so they are
  // recomputed too.
  setNeedsUpdateConstraints();
}

std::shared_ptr<platform::UIColor> SurfaceView::backgroundColor() const { return appearance_->backgroundColor(); }

void SurfaceView::setBackgroundColor(std::shared_ptr<platform::UIColor> color) {
  // Writes into the appearance object itself, so any other holder of the same appearance sees the
  // change; the colour reaches the container at the next layoutSubviews.
  appearance_->setBackgroundColor(std::move(color));
  setNeedsLayout();
}

// --- Content

void SurfaceView::setContentView(const std::shared_ptr<platform::UIView>& view, SheetPanelContentMode mode) {
  platform::UILayoutPriority priority;
  // Fit to bounds keeps the pins one step below required, so a conflicting required constraint
  // wins over them.
  switch (mode) {
    case SheetPanelContentMode::staticMode:
      priority = platform::UILayoutPriority::required();
      break;
    case SheetPanelContentMode::fitToBounds:
      priority = platform::UILayoutPriority::required() - 1;
      break;
    default:
      unexpectedEnumerationValue("SheetPanelController.ContentMode", static_cast<long>(mode));
  }
  // The view goes into the container but is pinned to the surface's own anchors, so its inset is
  // margin plus padding and takes no part in the container's overflow.
  containerView_->addSubview(view);
  contentView_ = view;
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  const auto& m = containerMargins_;
  const auto& p = contentPadding_;
  // Bottom and right are written surface-first so positive constants inset the view on those sides
  // too; e.g. margin 8 plus padding 16 puts its bottom 24 above the surface's.
  contentConstraints_ = {
      view->topAnchor()->constraintEqualToAnchor(topAnchor(), m.top + p.top),
      view->leftAnchor()->constraintEqualToAnchor(leftAnchor(), m.left + p.left),
      bottomAnchor()->constraintEqualToAnchor(view->bottomAnchor(), m.bottom + p.bottom),
      rightAnchor()->constraintEqualToAnchor(view->rightAnchor(), m.right + p.right),
  };
  const std::vector<std::shared_ptr<NSLayoutConstraint>> constraints = {
      contentConstraints_.top, contentConstraints_.left, contentConstraints_.right, contentConstraints_.bottom};
  for (const auto& constraint : constraints) {
    constraint->setPriority(priority);
  }
  activate(constraints, "SheetPanel-surface-content");
}

bool SurfaceView::hasStackView() const {
  const auto content = contentView();
  // Only direct subviews are checked; false when no content view is set or the weakly held one is
  // gone.
  return content && std::any_of(content->subviews().begin(), content->subviews().end(), [](const auto& subview) {
           return dynamic_cast<const platform::UIStackView*>(subview.get()) != nullptr;
         });
}

// --- Grab area

CGRect SurfaceView::grabberAreaFrame() const {
  // Example, top panel 400 high with offset 36: the band spans y 364 to 400 along the bottom edge,
  // the one facing the screen's interior.
  const CGRect b = bounds();
  const CGFloat a = grabberAreaOffset_;
  switch (position_) {
    case SheetPanelPosition::top:
      return {b.minX(), b.maxY() - a, b.width(), a};
    case SheetPanelPosition::left:
      return {b.maxX() - a, b.minY(), a, b.height()};
    case SheetPanelPosition::bottom:
      return {b.minX(), b.minY(), b.width(), a};
    case SheetPanelPosition::right:
      return {b.minX(), b.minY(), a, b.height()};
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position_));
}

bool SurfaceView::grabberAreaContains(CGPoint point) const {
  // One physical pixel in points, e.g. 0.5 at scale 2.
  const CGFloat pixel = 1 / displayScale();
  switch (position_) {
    case SheetPanelPosition::top:
      // A point past the inner edge is pulled back just inside it: at height 400 and scale 2, y
      // 450 becomes 399.5, inside the band, since a rectangle's max edge does not count as
      // contained.
      point.y = std::min(point.y, bounds().height() - pixel);
      break;
    case SheetPanelPosition::left:
      point.x = std::min(point.x, bounds().width() - pixel);
      break;
    case SheetPanelPosition::bottom:
      // At the min edge 0 already lies inside the band, so a plain clamp is enough: y −20 becomes
      // 0.
      point.y = std::max(point.y, 0.0);
      break;
    case SheetPanelPosition::right:
      point.x = std::max(point.x, 0.0);
      break;
  }
  return grabberAreaFrame().contains(point);
}

CGFloat SurfaceView::displayScale() const {
  const CGFloat scale = traitCollection().displayScale;
  // A trait scale of 0 means unspecified, e.g. before the view joins a window, so the main
  // screen's scale is used.
  return scale != 0 ? scale : platform::UIScreen::main()->scale();
}

// --- Constraints and layout

SurfaceView::HandleConstraints SurfaceView::makeGrabberHandleConstraints() const {
  const auto& handle = grabberHandle_;
  const CGFloat padding = grabberHandlePadding_;
  const platform::CGSize size = grabberHandleSize_;
  switch (position_) {
    case SheetPanelPosition::top:
      // Padding is negated when anchored to the surface's bottom or right edge so the handle sits
      // inside: handle bottom = surface bottom − 6.
      return {handle->bottomAnchor()->constraintEqualToAnchor(bottomAnchor(), -padding),
              handle->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
              handle->widthAnchor()->constraintEqualToConstant(size.width),
              handle->heightAnchor()->constraintEqualToConstant(size.height)};
    case SheetPanelPosition::left:
      // Left and right panels turn the handle, so its width takes size.height and its height
      // size.width: 36 × 5 becomes 5 × 36.
      return {handle->rightAnchor()->constraintEqualToAnchor(rightAnchor(), -padding),
              handle->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
              handle->widthAnchor()->constraintEqualToConstant(size.height),
              handle->heightAnchor()->constraintEqualToConstant(size.width)};
    case SheetPanelPosition::bottom:
      return {handle->topAnchor()->constraintEqualToAnchor(topAnchor(), padding),
              handle->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
              handle->widthAnchor()->constraintEqualToConstant(size.width),
              handle->heightAnchor()->constraintEqualToConstant(size.height)};
    case SheetPanelPosition::right:
      return {handle->leftAnchor()->constraintEqualToAnchor(leftAnchor(), padding),
              handle->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
              handle->widthAnchor()->constraintEqualToConstant(size.height),
              handle->heightAnchor()->constraintEqualToConstant(size.width)};
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position_));
}

void SurfaceView::updateConstraints() {
  const auto& m = containerMargins_;
  const CGFloat o = containerOverflow_;
  const bool vertical = movesVertically(position_);
  // With a 0 margin on the attached edge the container is pushed past that edge by the overflow;
  // e.g. a bottom panel with overflow 20 gets bottom constant 20 and reaches 20 points below the
  // surface. Right and bottom take negated margins because those constraints run container to
  // surface.
  containerConstraints_.top->setConstant(position_ == SheetPanelPosition::top && m.top == 0 ? -o : m.top);
  containerConstraints_.left->setConstant(position_ == SheetPanelPosition::left && m.left == 0 ? -o : m.left);
  containerConstraints_.right->setConstant(position_ == SheetPanelPosition::right && m.right == 0 ? o : -m.right);
  containerConstraints_.bottom->setConstant(position_ == SheetPanelPosition::bottom && m.bottom == 0 ? o : -m.bottom);

  // Content constraints exist only after setContentView; before that top is null and this block is
  // skipped.
  if (contentConstraints_.top) {
    const auto& p = contentPadding_;
    contentConstraints_.top->setConstant(m.top + p.top);
    contentConstraints_.left->setConstant(m.left + p.left);
    contentConstraints_.right->setConstant(m.right + p.right);
    contentConstraints_.bottom->setConstant(m.bottom + p.bottom);
  }

  const bool fromMinEdge = !attachesToMinEdge(position_);  // the inner edge is the top or left one
  // Follows the sign rule of makeGrabberHandleConstraints: positive from a top or left anchor,
  // negative from a bottom or right one.
  grabberHandleConstraints_.edgePadding->setConstant(fromMinEdge ? grabberHandlePadding_ : -grabberHandlePadding_);
  // Repeats the swap for a turned handle, so a size change reaches either orientation.
  grabberHandleConstraints_.width->setConstant(vertical ? grabberHandleSize_.width : grabberHandleSize_.height);
  grabberHandleConstraints_.height->setConstant(vertical ? grabberHandleSize_.height : grabberHandleSize_.width);
  // The base implementation has to run as the last step of an updateConstraints override.
  UIView::updateConstraints();
}

void SurfaceView::layoutSubviews() {
  UIView::layoutSubviews();
  PanelLogging::debug("surface view frame = " + PanelLogging::describe(frame()));
  // Read from the appearance at every layout, so a colour set directly on the appearance shows
  // after setNeedsLayout.
  containerView_->setBackgroundColor(appearance_->backgroundColor());
  applyCorners();
  // applyShadows indexes the layers in step with the shadow list, so a list whose length changed
  // since the last rebuild is rebuilt first.
  if (shadowLayers_.size() != appearance_->shadows().size()) {
    rebuildShadowLayers();
  }
  applyShadows();
  const auto& containerLayer = containerView_->layer();
  const auto& borderColor = appearance_->borderColor();
  // A nil border colour clears the layer's colour.
  containerLayer->setBorderColor(borderColor ? borderColor->cgColor() : nullptr);
  containerLayer->setBorderWidth(appearance_->borderWidth());
  // grabberHandleSize_.height is the handle's thickness in either orientation, since left and
  // right panels swap its dimensions, so half of it gives round ends: 2.5 for the default 5.
  grabberHandle_->layer()->setCornerRadius(grabberHandleSize_.height * 0.5);
}

void SurfaceView::applyCorners() {
  const auto& containerLayer = containerView_->layer();
  const CGFloat radius = appearance_->cornerRadius();
  containerLayer->setCornerRadius(radius);
  // Set here rather than with each shadow, so a surface without shadows
  // still takes the appearance's curve.
  containerLayer->setCornerCurve(appearance_->cornerCurve());
  // No radius: nothing to round, and masking stays off so the container's sublayers are not cut.
  if (radius == 0) {
    containerLayer->setMasksToBounds(false);
    return;
  }
  containerLayer->setMasksToBounds(true);
  // With no margin on the attached edge that edge meets the screen border and stays square, so
  // only the inner pair is rounded; with a margin the sheet floats and all four corners round.
  containerLayer->setMaskedCorners(attachedMargin(containerMargins_, position_) == 0 ? innerCorners(position_)
                                                                                     : CACornerMask::all());
}

// --- Shadows

void SurfaceView::rebuildShadowLayers() {
  // One fresh shape layer per shadow; applyShadows fills in their properties later.
  std::vector<std::shared_ptr<platform::CAShapeLayer>> layers;
  for (std::size_t index = 0; index < appearance_->shadows().size(); ++index) {
    layers.push_back(platform::make<platform::CAShapeLayer>());
  }
  setShadowLayers(std::move(layers));
}

void SurfaceView::setShadowLayers(std::vector<std::shared_ptr<platform::CAShapeLayer>> layers) {
  for (const auto& old : shadowLayers_) {
    // Old layers leave the layer tree first, so a shorter list leaves no stale shadows behind.
    old->removeFromSuperlayer();
  }
  shadowLayers_ = std::move(layers);
  for (const auto& shadowLayer : shadowLayers_) {
    // Each goes in at index 0, below everything already there, so the last shadow's layer ends
    // lowest and all lie beneath the container and handle.
    layer()->insertSublayer(shadowLayer, 0);
  }
}

void SurfaceView::applyShadows() {
  // Actions are off so changed frames, paths and masks take their new values at once instead of
  // animating.
  platform::CATransaction::begin();
  platform::CATransaction::setDisableActions(true);
  const CGRect containerFrame = containerView_->frame();
  const CGRect surfaceBounds = layer()->bounds();
  const auto window = this->window();
  // How far past the surface the mask reaches, so a shadow's blur is not cut off: the window's
  // size, or 1000 × 1000 points outside a window.
  const platform::CGSize reach = window ? window->bounds().size : platform::CGSize{1000, 1000};
  const std::string cornerCurve = appearance_->cornerCurve();
  const auto& shadows = appearance_->shadows();
  for (std::size_t index = 0; index < shadows.size(); ++index) {
    const auto& shadow = *shadows[index];
    const auto& shadowLayer = shadowLayers_[index];
    shadowLayer->setBackgroundColor(platform::UIColor::clear()->cgColor());
    // Each shadow layer covers the surface, so the container's frame, in the surface's
    // coordinates, describes its paths.
    shadowLayer->setFrame(surfaceBounds);
    shadowLayer->setShadowPath(
        surfaceCornerPath(*appearance_, containerFrame.insetBy(-shadow.spread(), -shadow.spread())));
    shadowLayer->setShadowColor(shadow.color()->cgColor());
    shadowLayer->setShadowOffset(shadow.offset());
    shadowLayer->setShadowRadius(shadow.radius());
    shadowLayer->setShadowOpacity(shadow.opacity());

    // Outside the container only: its outline cut out of a rectangle far
    // larger than the surface.
    auto maskPath = surfaceCornerPath(*appearance_, containerFrame);
    // Under the even-odd rule set below, the area inside the container's outline is enclosed
    // twice, by it and by this rectangle, so it is left unfilled and the shadow shows only outside
    // the container.
    maskPath.addRect(surfaceBounds.insetBy(-reach.width, -reach.height));
    const auto mask = platform::make<platform::CAShapeLayer>();
    mask->setPath(std::move(maskPath));
    mask->setFillRule(platform::CAShapeLayerFillRule::evenOdd);
    mask->setCornerCurve(cornerCurve);
    // A new mask per shadow at each layout replaces the previous one.
    shadowLayer->setMask(mask);
  }
  platform::CATransaction::commit();
}

// --- Size

platform::CGSize SurfaceView::intrinsicContentSize() const {
  const auto content = contentView();
  const auto& m = containerMargins_;
  const auto& p = contentPadding_;
  // Example: margins 0 and padding 16 left and right give across 32.
  const CGFloat across = m.left + m.right + p.left + p.right;
  const CGFloat along = m.top + m.bottom + p.top + p.bottom;
  if (!content) {
    // No content: the insets alone, e.g. 32 × 32 with padding 16 on every side.
    return {across, along};
  }
  // A top or bottom panel shows its content at its own width; measured any
  // wider (compressed, text keeps to one line) wrapping text takes fewer
  // lines and the panel rises short of it. Just below required, so content
  // that fixes its own width keeps it.
  const CGFloat shownWidth = bounds().width() - across;
  // Before the first layout the bounds are 0 wide, shownWidth is not positive and the content is
  // measured compressed instead, as left and right panels are.
  const platform::CGSize fitting =
      movesVertically(position_) && shownWidth > 0
          ? content->systemLayoutSizeFitting({shownWidth, UIView::layoutFittingCompressedSize().height},
                                             platform::UILayoutPriority::required() - 1,
                                             platform::UILayoutPriority::fittingSizeLevel())
          : content->systemLayoutSizeFitting(UIView::layoutFittingCompressedSize());
  // Insets are added back so the size covers the surface, not only the content.
  return {fitting.width + across, fitting.height + along};
}

}  // namespace morvik
