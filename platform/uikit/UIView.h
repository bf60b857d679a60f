#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/KeyValueObserving.h"
#include "platform/objc/NSObject.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UITraitCollection.h"
#include "platform/uikit/animation/UIViewAnimationOptions.h"
#include "platform/uikit/layout/LayoutAnchorSource.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIViewConstraintState.h"

namespace platform {

class LayoutPass;
class UIEvent;
class UIGestureRecognizer;
class UILayoutGuide;
class UIViewController;
class UIWindow;

enum class UIViewContentMode {
  scaleToFill = 0,
  scaleAspectFit,
  scaleAspectFill,
  redraw,
  center,
  top,
  bottom,
  left,
  right,
  topLeft,
  topRight,
  bottomLeft,
  bottomRight,
};
enum class UISemanticContentAttribute { unspecified = 0, playback, spatial, forceLeftToRight, forceRightToLeft };
enum class UIUserInterfaceLayoutDirection { leftToRight = 0, rightToLeft = 1 };

// A rectangle of the screen that draws and takes touches: the node of the
// view tree. Each view is backed by a layer (made in didInit through
// `makeBackingLayer`, the platform's `layerClass`) and keeps its geometry
// there; a subview's layer is a sublayer of its superview's, in the same order.
//
// Ownership: a view holds its subviews and layer strongly, its superview and
// window weakly. Main thread only. Subclasses set themselves up in didInit()
// after calling the base, never in the constructor.
//
// Traits flow from the window down (through a controller for its root
// view), each level's `overrideUserInterfaceStyle` applied on the way; a
// change is delivered once per view, parents first, by
// `traitCollectionDidChange` with the traits the view last had. Layout runs
// top-down for views marked with `setNeedsLayout`; `runLayoutSubviews` is
// the one entry the layout pass uses, so the process-wide post-layout hooks
// (UIViewHooks) see every `layoutSubviews`.
class MORVIK_PLATFORM_EXPORT UIView : public UIResponder, public CALayerDelegate, public LayoutAnchorSource<UIView> {
public:
  explicit UIView(const CGRect& frame = CGRect::zero()) : initialFrame_(frame) {}

  // --- Tree
  std::shared_ptr<UIView> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  std::shared_ptr<UIWindow> window() const { return window_.lock(); }
  // Puts the view on top of the subviews, taking it from its old superview.
  // Adding the receiver itself or one of its ancestors is refused.
  void addSubview(std::shared_ptr<UIView> view);
  // At `index` of the subviews; past the end or negative puts it on top.
  void insertSubview(std::shared_ptr<UIView> view, std::ptrdiff_t index);
  void removeFromSuperview();
  // Whether the receiver is `view` or lies below it.
  bool isDescendant(const UIView& view) const;
  // The topmost view of the receiver's tree: the receiver when it has no
  // superview. Kept up to date as subtrees move, so finding it costs no
  // walk up a deep tree.
  UIView& rootView();
  const UIView& rootView() const;
  virtual void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview);
  virtual void didMoveToSuperview();
  // Told once per move that changes the window, for each view of the moved subtree.
  virtual void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow);
  virtual void didMoveToWindow();

  // --- Geometry (points, in the superview's space for frame and center)
  CGRect frame() const { return layer_->frame(); }
  void setFrame(const CGRect& frame);
  // The view's own space; a non-zero origin scrolls the content.
  CGRect bounds() const { return layer_->bounds(); }
  virtual void setBounds(const CGRect& bounds);
  CGPoint center() const { return layer_->position(); }
  void setCenter(CGPoint center);
  CGAffineTransform transform() const { return layer_->affineTransform(); }
  void setTransform(const CGAffineTransform& transform);
  // Between this view's bounds space and another view's (nil: the window's,
  // or the topmost ancestor's outside a window).
  CGPoint convertTo(CGPoint point, const UIView* view) const;
  CGPoint convertFrom(CGPoint point, const UIView* view) const;
  CGRect convertTo(const CGRect& rect, const UIView* view) const;
  CGRect convertFrom(const CGRect& rect, const UIView* view) const;

  // --- Look
  const std::shared_ptr<CALayer>& layer() const { return layer_; }
  bool isHidden() const { return layer_->isHidden(); }
  void setHidden(bool hidden);
  CGFloat alpha() const { return layer_->opacity(); }
  void setAlpha(CGFloat alpha);
  // Kept as given and re-resolved into the layer whenever the view's traits change.
  virtual std::shared_ptr<UIColor> backgroundColor() const { return backgroundColor_; }
  virtual void setBackgroundColor(std::shared_ptr<UIColor> color);
  // The view's own tint, else its superview's, else the system blue.
  std::shared_ptr<UIColor> tintColor() const;
  void setTintColor(std::shared_ptr<UIColor> color) { tintColor_ = std::move(color); }
  bool clipsToBounds() const { return layer_->masksToBounds(); }
  void setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }
  UIViewContentMode contentMode() const { return contentMode_; }
  void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
  UISemanticContentAttribute semanticContentAttribute() const { return semanticContentAttribute_; }
  void setSemanticContentAttribute(UISemanticContentAttribute attribute) { semanticContentAttribute_ = attribute; }
  // Forced by the semantic attribute, else the traits' direction.
  UIUserInterfaceLayoutDirection effectiveUserInterfaceLayoutDirection() const;

  // --- Animation (platform/uikit/animation/UIView+Animation.cpp). The block
  // runs at once: the model takes its final values (layout done inside it
  // included), and the frame, bounds, center, alpha, transform and
  // background colour it changes animate in the presentation from what was
  // shown to the new value, after `delay`, with the options' curve (ease in
  // and out unless another is given; `repeat` and `autoreverse` apply too).
  // An animation of a property replaces the one running on it, which ends
  // unfinished. `completion` runs on a later turn of the main loop, never
  // inside the call: when all the animations have ended (finished only if
  // every one ran out), or on the next turn when the block changed nothing.
  // A view that is not in a window is changed without animation and makes
  // the completion unfinished; one that leaves its window ends its
  // animations unfinished. A duration of 0 or less animates nothing.
  static void animate(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                      const std::function<void()>& animations, std::function<void(bool finished)> completion);
  static void animate(TimeInterval duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = nullptr);
  // A transition of `view`'s content: the block runs at once without
  // animations, the call is kept for the transition log
  // (UIViewTransitionLog), and `completion` runs, finished, after `duration`.
  static void transition(const std::shared_ptr<UIView>& view, TimeInterval duration, UIViewAnimationOptions options,
                         const std::function<void()>& animations, std::function<void(bool finished)> completion);
  // Runs the block with the changes it makes left unanimated, even inside
  // an animation block.
  static void performWithoutAnimation(const std::function<void()>& actions);

  // --- Gesture recognizers (platform/uikit/gestures/UIView+Gestures.cpp), held
  // strongly in the order added; a recognizer belongs to one view at a time.
  void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

  // --- Touches: the root view of a controller hands what it does not
  // handle to the controller, any other view to its superview.
  std::shared_ptr<UIResponder> next() const override;

  // --- Hit testing. The deepest visible, interactive view under the point:
  // hidden views, views with alpha below 0.01 (the model value) and views
  // with interaction off answer nil, subviews are asked front to back and a
  // nil goes on to the next one.
  virtual std::shared_ptr<UIView> hitTest(CGPoint point, const UIEvent* event) const;
  // Whether the point (bounds space) is inside: half-open bounds.
  virtual bool pointInside(CGPoint point, const UIEvent* event) const;

  // --- Layout
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays out, top-down, every marked view from the topmost marked ancestor
  // down, once the tree's pending trait changes are delivered: what a layout
  // reads of traits (resolved colours among them) is up to date.
  void layoutIfNeeded();
  // Where a view places its subviews; the base does nothing.
  virtual void layoutSubviews() {}
  // `layoutSubviews` with the view's traits current, then the post-layout
  // hooks. On the main thread only: called elsewhere it runs nothing.
  void runLayoutSubviews();
  // The base answers the current size.
  virtual CGSize sizeThatFits(CGSize size) const;
  void sizeToFit();

  // --- Traits
  UITraitCollection traitCollection() const;
  UIUserInterfaceStyle overrideUserInterfaceStyle() const { return overrideUserInterfaceStyle_; }
  void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style);
  virtual void traitCollectionDidChange(const std::optional<UITraitCollection>& previous);

  // --- Safe area: the window's safe area (plus a controller's additional
  // insets) clipped to the view, in its bounds space. Brought up to date by
  // layout passes and window changes; zero outside a window.
  UIEdgeInsets safeAreaInsets() const { return safeAreaInsets_.get(); }
  virtual void safeAreaInsetsDidChange() {}
  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observeSafeAreaInsets(
      NSKeyValueObservingOptions options, ObservableProperty<UIEdgeInsets>::Callback callback);
  // The bounds less the safe-area insets, as a layout guide of the view.
  const std::shared_ptr<UILayoutGuide>& safeAreaLayoutGuide();

  // --- Drawing: content of the view's own, drawn under its subviews into
  // UIGraphicsGetCurrentContext(), in bounds space. The base draws nothing.
  virtual void draw(const CGRect& rect) const;

  // --- Constraint-based layout (the engine is platform/uikit/layout). A
  // layout pass runs the update-constraints pass, solves the constraints of
  // the whole tree, assigns the frames (rounded to pixels edge by edge) and
  // then runs layoutSubviews top-down, repeating while the constraints or
  // intrinsic sizes changed.
  static constexpr CGFloat noIntrinsicMetric = -1;
  static constexpr CGSize layoutFittingCompressedSize() { return {0, 0}; }
  static constexpr CGSize layoutFittingExpandedSize() { return {10000000, 10000000}; }

  // Edge, centre and size anchors come from LayoutAnchorSource. Baselines
  // are the top and bottom edges here.
  std::shared_ptr<NSLayoutYAxisAnchor> firstBaselineAnchor() const {
    return anchor<NSLayoutYAxisAnchor>(NSLayoutAttribute::firstBaseline);
  }
  std::shared_ptr<NSLayoutYAxisAnchor> lastBaselineAnchor() const {
    return anchor<NSLayoutYAxisAnchor>(NSLayoutAttribute::lastBaseline);
  }

  // The constraints installed on this view, in activation order, the
  // engine's content-size constraints among them.
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraintState_.installed; }
  // Whether the frame is kept by the autoresizing mask (a fixed relation to
  // the superview) rather than by constraints. True for a new view.
  bool translatesAutoresizingMaskIntoConstraints() const { return constraintState_.translatesAutoresizingMask; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
  UIViewAutoresizing autoresizingMask() const { return constraintState_.autoresizingMask; }
  void setAutoresizingMask(UIViewAutoresizing mask);

  // The size the content wants; noIntrinsicMetric on an axis without one.
  virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
  // For content whose height follows its width (wrapping text): the height
  // at `width`, which layout then uses at the solved width; nullopt for
  // everything else.
  virtual std::optional<CGFloat> intrinsicContentHeight(CGFloat width) const;
  void invalidateIntrinsicContentSize();
  UILayoutPriority contentHuggingPriority(UILayoutConstraintAxis axis) const;
  void setContentHuggingPriority(UILayoutPriority priority, UILayoutConstraintAxis axis);
  UILayoutPriority contentCompressionResistancePriority(UILayoutConstraintAxis axis) const;
  void setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutConstraintAxis axis);

  void setNeedsUpdateConstraints();
  bool needsUpdateConstraints() const { return constraintState_.needsUpdateConstraints; }
  // The update-constraints pass over this view's subtree, children first.
  void updateConstraintsIfNeeded();
  // Where a view brings its own constraints up to date; the base does nothing.
  virtual void updateConstraints() {}
  // The platform's class property: views that answer true rely on constraints.
  virtual bool requiresConstraintBasedLayout() const { return false; }

  // The size the view's constraints give it when its subtree is solved on
  // its own with the view's size pulled to `targetSize`, at fittingSizeLevel
  // unless priorities are given.
  CGSize systemLayoutSizeFitting(CGSize targetSize);
  CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontalFittingPriority,
                                 UILayoutPriority verticalFittingPriority);

  void addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide);
  void removeLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide);
  const std::vector<std::shared_ptr<UILayoutGuide>>& layoutGuides() const { return constraintState_.guides; }
  // For debugging: whether the constraints leave the view's frame open.
  bool hasAmbiguousLayout();

  const LayoutVariables& layoutVariables() const { return constraintState_.variables; }

  // Told as a subview arrives and before one leaves (removal or re-parenting).
  virtual void didAddSubview(const std::shared_ptr<UIView>& subview);
  virtual void willRemoveSubview(const std::shared_ptr<UIView>& subview);

  // The controller whose root view this is, if any.
  std::shared_ptr<UIViewController> viewController() const { return viewController_.lock(); }

protected:
  void didInit() override;
  // The layer that backs the view; subclasses answer another kind of layer.
  virtual std::shared_ptr<CALayer> makeBackingLayer() const;
  // The traits the view inherits before its own override: its controller's,
  // else its superview's; a window answers the screen's.
  virtual UITraitCollection inheritedTraitCollection() const;
  // What safeAreaInsets should be now; a window answers its own setting.
  virtual UIEdgeInsets computeSafeAreaInsets() const;
  // Brings the safe area of the view and its subtree up to date, telling
  // each view whose insets changed.
  void refreshSafeAreaInsetsInSubtree();
  // Told when a subview is shown or hidden (a stack view re-arranges).
  virtual void subviewDidChangeHidden(UIView& subview);

private:
  friend class LayoutEngine;
  friend class LayoutPass;
  friend class NSLayoutConstraint;
  friend class UIUpdateCycle;
  friend class UIViewController;
  friend class UIWindow;

  void drawLayer(const CALayer& layer, CGContext& context) override;
  void placeSubview(const std::shared_ptr<UIView>& view, std::size_t index);
  void detachFromSuperview();
  // `newSuperview` is where the receiver goes when it is the view that moves.
  void notifyWillMoveToWindow(const std::shared_ptr<UIWindow>& newWindow, const UIView* newSuperview);
  void notifyDidMoveToWindow();
  void setWindowInSubtree(const std::weak_ptr<UIWindow>& window);
  // Whether `view` is the receiver or lies below it.
  bool holdsInSubtree(const UIView& view) const;
  // Makes `root` the root every view of the receiver's subtree knows, and
  // counts again the islands above each view, `islandsAbove` being those
  // above the receiver.
  void setRootInSubtree(const std::weak_ptr<UIView>& root, std::size_t islandsAbove);
  // Counts the island the receiver now holds in every view of its subtree.
  void countNewIslandInSubtree();
  void invalidateTraits();
  void clearTraitCacheInSubtree();
  void deliverTraitChangesInSubtree();
  void applyBackgroundColor();
  void refreshSafeAreaInsets();
  void layoutSubtree();
  void markGeometryChanged(CGSize oldSize);
  void installConstraint(std::shared_ptr<NSLayoutConstraint> constraint);
  void uninstallConstraint(const NSLayoutConstraint& constraint);
  // Tells the engine of the view's tree that something it solves changed.
  void setNeedsConstraintSolve();
  // The same for a changed constant of a constraint installed here.
  void setNeedsConstantUpdate(const std::shared_ptr<NSLayoutConstraint>& constraint);
  // Deactivates the constraints installed above this view that reach into
  // its subtree, as the view leaves its superview.
  void deactivateConstraintsLeavingWith();
  void noteChangeInIslands(const std::shared_ptr<NSLayoutConstraint>* edit);
  // Moves the subviews that translate their masks, and that no engine lays
  // out, by those masks.
  void autoresizeSubviews(CGSize oldSize);

  CGRect initialFrame_;
  std::shared_ptr<CALayer> layer_;
  std::weak_ptr<UIView> superview_;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::weak_ptr<UIWindow> window_;
  // The tree's root while the receiver has a superview; gone with that root,
  // when a walk up finds the new one.
  std::weak_ptr<UIView> root_;
  std::weak_ptr<UIViewController> viewController_;
  std::shared_ptr<UIColor> backgroundColor_;
  std::shared_ptr<UIColor> tintColor_;
  UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
  bool userInteractionEnabled_ = true;
  bool exclusiveTouch_ = false;
  UISemanticContentAttribute semanticContentAttribute_ = UISemanticContentAttribute::unspecified;
  bool needsLayout_ = false;
  UIUserInterfaceStyle overrideUserInterfaceStyle_ = UIUserInterfaceStyle::unspecified;
  mutable std::optional<UITraitCollection> cachedTraits_;
  UITraitCollection deliveredTraits_;
  // On a root: a view of its tree has traits changed but not yet delivered.
  bool traitChangesPending_ = false;
  ObservableProperty<UIEdgeInsets> safeAreaInsets_{UIEdgeInsets::zero()};
  std::shared_ptr<UILayoutGuide> safeAreaLayoutGuide_;
  UIViewConstraintState constraintState_;
  std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
};

}  // namespace platform
