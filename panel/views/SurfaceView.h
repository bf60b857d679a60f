#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panel/layout/SheetPanelContentMode.h"
#include "panel/layout/SheetPanelPosition.h"
#include "panel/views/GrabberView.h"
#include "panel/views/SurfaceAppearance.h"
#include "platform/quartzcore/CAShapeLayer.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// The visible sheet of a panel. The surface itself is clear and carries the
// shadows (one shape layer per shadow of the appearance, masked to show only
// outside the container); inside it the container view has the background,
// the rounded corners and the border and holds the content view; the grab
// handle sits `grabberHandlePadding` from the edge that faces the screen's
// interior and follows `position`.
//
// Its `backgroundColor` is the appearance's: setting it changes the
// appearance, and the surface's own layer stays clear. The shadow layers are
// rebuilt when an appearance is assigned, and again at layout should the
// appearance's shadow list have changed length meanwhile. Main thread only.
class SurfaceView : public platform::UIView {
public:
  using UIView::UIView;

  std::string className() const override { return "SheetPanelSurfaceView"; }
  bool requiresConstraintBasedLayout() const override { return true; }

  const std::shared_ptr<GrabberView>& grabberHandle() const { return grabberHandle_; }
  // Distance of the handle from the inner edge (6).
  platform::CGFloat grabberHandlePadding() const { return grabberHandlePadding_; }
  void setGrabberHandlePadding(platform::CGFloat padding);
  // Depth of the grab area along the inner edge (36).
  platform::CGFloat grabberAreaOffset() const { return grabberAreaOffset_; }
  void setGrabberAreaOffset(platform::CGFloat offset) { grabberAreaOffset_ = offset; }
  // 36 × 5; a left or right panel turns the handle (width and height swap).
  platform::CGSize grabberHandleSize() const { return grabberHandleSize_; }
  void setGrabberHandleSize(platform::CGSize size);

  std::shared_ptr<platform::UIView> contentView() const { return contentView_.lock(); }
  platform::UIEdgeInsets contentPadding() const { return contentPadding_; }
  void setContentPadding(const platform::UIEdgeInsets& padding);

  const std::shared_ptr<SurfaceAppearance>& appearance() const { return appearance_; }
  void setAppearance(std::shared_ptr<SurfaceAppearance> appearance);

  // Inset of the container from the surface's edges.
  platform::UIEdgeInsets containerMargins() const { return containerMargins_; }
  void setContainerMargins(const platform::UIEdgeInsets& margins);
  const std::shared_ptr<platform::UIView>& containerView() const { return containerView_; }
  // How far the container reaches past the attached edge while the margin on
  // that edge is 0 (so a sheet pulled up shows no gap below it).
  platform::CGFloat containerOverflow() const { return containerOverflow_; }
  void setContainerOverflow(platform::CGFloat overflow);

  SheetPanelPosition position() const { return position_; }
  // A new edge re-makes the handle's constraints; the same one changes nothing.
  void setPosition(SheetPanelPosition position);

  // The appearance's background colour.
  std::shared_ptr<platform::UIColor> backgroundColor() const override;
  void setBackgroundColor(std::shared_ptr<platform::UIColor> color) override;

  // Places `view` in the container, pinned to the surface's edges less the
  // margins and padding: required in static mode, one level below in fit to
  // bounds. The previous content view is left where it is.
  void setContentView(const std::shared_ptr<platform::UIView>& view, SheetPanelContentMode mode);

  // The band along the inner edge, `grabberAreaOffset` deep, in bounds space.
  platform::CGRect grabberAreaFrame() const;
  // Whether a point of the surface is in that band; a point up to the edge
  // beyond it (from outside the surface) counts as on the edge.
  bool grabberAreaContains(platform::CGPoint point) const;
  // Whether a direct subview of the content view is a stack view.
  bool hasStackView() const;

  const std::vector<std::shared_ptr<platform::CAShapeLayer>>& shadowLayers() const { return shadowLayers_; }
  // The constraints that place the container, the content and the handle
  // (the content's are nil until content is placed).
  struct EdgeConstraints {
    std::shared_ptr<platform::NSLayoutConstraint> top, left, bottom, right;
  };
  struct HandleConstraints {
    std::shared_ptr<platform::NSLayoutConstraint> edgePadding, center, width, height;
  };
  const EdgeConstraints& containerConstraints() const { return containerConstraints_; }
  const EdgeConstraints& contentConstraints() const { return contentConstraints_; }
  const HandleConstraints& grabberHandleConstraints() const { return grabberHandleConstraints_; }

  void updateConstraints() override;
  void layoutSubviews() override;
  // The content's fitting size plus margins and padding; a top or bottom
  // panel measures its content at the width it shows it at.
  platform::CGSize intrinsicContentSize() const override;

protected:
  void didInit() override;

private:
  HandleConstraints makeGrabberHandleConstraints() const;
  void setShadowLayers(std::vector<std::shared_ptr<platform::CAShapeLayer>> layers);
  void rebuildShadowLayers();
  void applyCorners();
  void applyShadows();
  platform::CGFloat displayScale() const;

  std::shared_ptr<GrabberView> grabberHandle_;
  platform::CGFloat grabberHandlePadding_ = 6;
  platform::CGFloat grabberAreaOffset_ = 36;
  platform::CGSize grabberHandleSize_{36, 5};
  std::weak_ptr<platform::UIView> contentView_;
  platform::UIEdgeInsets contentPadding_;
  std::shared_ptr<SurfaceAppearance> appearance_ = platform::make<SurfaceAppearance>();
  platform::UIEdgeInsets containerMargins_;
  std::shared_ptr<platform::UIView> containerView_;
  platform::CGFloat containerOverflow_ = 0;
  SheetPanelPosition position_ = SheetPanelPosition::bottom;
  EdgeConstraints containerConstraints_;
  EdgeConstraints contentConstraints_;
  HandleConstraints grabberHandleConstraints_;
  std::vector<std::shared_ptr<platform::CAShapeLayer>> shadowLayers_;
};

}  // namespace morvik
