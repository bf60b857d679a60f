/*
 * Views form a tree mirrored one for one by their backing layers, and geometry is stored in the
 * layer and read back through it. Inserting or removing a view runs the will/did hooks in a fixed
 * order around the move. It then updates the cached root, window and island counts across the
 * moved subtree and invalidates traits, safe areas and layout. Traits are cached per view and
 * derived lazily from the controller or the superview. Changes are queued with `UIUpdateCycle` and
 * delivered from the root down. Layout, drawing and trait delivery each run with the view's traits
 * as the thread's current traits.
 */
#include "platform/uikit/UIView.h"

#include <algorithm>

#include "platform/foundation/Thread.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIViewHooks.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/ViewAnimationContext.h"
#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/layout/LayoutPass.h"

namespace platform {
namespace {

// The guide whose frame is its view's bounds less the safe-area insets.
class SafeAreaLayoutGuide : public UILayoutGuide {
public:
  // Reports the public guide's class name instead of the subclass's.
  std::string className() const override { return "UILayoutGuide"; }
  // Recomputed on every read from the owning view's current bounds and insets, so nothing is
  // stored; once the view is gone the frame is zero.
  CGRect layoutFrame() const override {
    const auto view = owningView();
    return view ? view->safeAreaInsets().inset(view->bounds()) : CGRect::zero();
  }
};

// Goes depth-first, because the layers of subviews carry their own animations.
void removeLayerAnimations(CALayer& layer) {
  layer.removeAllAnimations();
  for (const auto& sublayer : layer.sublayers()) {
    removeLayerAnimations(*sublayer);
  }
}

}  // namespace

// The layer must exist before its frame is set. The traits captured last become the baseline that
// deliveries compare against, so a new view gets no change callback for its starting traits.
void UIView::didInit() {
  NSObject::didInit();
  layer_ = makeBackingLayer();
  layer_->setDelegate(std::static_pointer_cast<CALayerDelegate>(sharedFrom(this)));
  layer_->setFrame(initialFrame_);
  deliveredTraits_ = traitCollection();
}

std::shared_ptr<CALayer> UIView::makeBackingLayer() const { return make<CALayer>(); }

// --- Tree

bool UIView::isDescendant(const UIView& view) const {
  // Starts at this view itself, so every view counts as its own descendant.
  for (const UIView* each = this; each != nullptr; each = each->superview_.lock().get()) {
    if (each == &view) {
      return true;
    }
  }
  return false;
}

void UIView::addSubview(std::shared_ptr<UIView> view) { insertSubview(std::move(view), -1); }

UIView& UIView::rootView() {
  // A view without a superview is its own root, whatever `root_` still holds.
  if (superview_.expired()) {
    return *this;
  }
  // A root that can still be locked is held by someone beyond this call.
  if (const auto known = root_.lock()) {
    return *known;
  }
  // The cached root is gone, so climb the superviews; the result is not stored back.
  UIView* root = this;
  while (const auto parent = root->superview_.lock()) {
    root = parent.get();
  }
  return *root;
}

const UIView& UIView::rootView() const { return const_cast<UIView*>(this)->rootView(); }

bool UIView::holdsInSubtree(const UIView& view) const {
  // Searched downwards, not up from `view`: a new view has no subviews, so
  // adding one under a deep tree costs nothing more than adding it high.
  std::vector<const UIView*> pending{this};
  // Uses an explicit stack instead of recursion and visits this view too, so inserting a view into
  // itself is also caught.
  while (!pending.empty()) {
    const UIView* each = pending.back();
    pending.pop_back();
    if (each == &view) {
      return true;
    }
    for (const auto& subview : each->subviews_) {
      pending.push_back(subview.get());
    }
  }
  return false;
}

void UIView::setRootInSubtree(const std::weak_ptr<UIView>& root, std::size_t islandsAbove) {
  root_ = root;
  auto& state = constraintState_;
  // Each view's count is its parent's plus one if it is itself an island; for example, a parent at
  // 1 with an island child gives the child 2, which is passed on to its subviews.
  state.islandsAbove = islandsAbove + (state.island ? 1 : 0);
  for (const auto& child : subviews_) {
    child->setRootInSubtree(root, state.islandsAbove);
  }
}

void UIView::insertSubview(std::shared_ptr<UIView> view, std::ptrdiff_t index) {
  // Refuses null and any view that already contains this one, because adding it would make a
  // cycle.
  if (!view || view->holdsInSubtree(*this)) {
    return;
  }
  // A view that is already a subview here is detached before reinsertion, so it is not counted as
  // a sibling. For example, moving one of three subviews allows indices 0 to 2, and -1 or any
  // larger index appends.
  const std::size_t siblings = subviews_.size() - (view->superview_.lock().get() == this ? 1 : 0);
  placeSubview(view, index < 0 ? siblings : std::min(static_cast<std::size_t>(index), siblings));
}

void UIView::placeSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
  const auto self = sharedFrom(this);
  // Both windows are read before anything moves. Re-parenting within one window skips the window
  // hooks, and reordering under the same parent skips the superview hooks and keeps constraints.
  const auto oldSuperview = view->superview();
  const auto oldWindow = view->window();
  const auto newWindow = window();
  const bool superviewChanges = oldSuperview != self;
  const bool windowChanges = oldWindow != newWindow;

  if (superviewChanges) {
    view->willMoveToSuperview(self);
    if (oldSuperview) {
      oldSuperview->willRemoveSubview(view);
      view->deactivateConstraintsLeavingWith();
    }
  }
  if (windowChanges) {
    view->notifyWillMoveToWindow(newWindow, this);
  }
  view->detachFromSuperview();            // the layer moves with the insertion below
  view->constraintState_.engine.reset();  // the tree it joins has its own
  if (windowChanges && oldWindow) {
    removeLayerAnimations(*view->layer_);  // a view leaving its window stops moving
  }
  // Clamped again because detaching may have shortened `subviews_`.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  // The layer goes just below the layer of the subview now after it, which keeps sublayer order
  // matching subview order; a view placed last is appended.
  if (index + 1 < subviews_.size()) {
    layer_->insertSublayerBelow(view->layer_, *subviews_[index + 1]->layer_);
  } else {
    layer_->addSublayer(view->layer_);
  }
  view->superview_ = self;
  // Runs after `superview_` is set, so the whole moved subtree points at this tree's root and
  // counts islands from here.
  view->setRootInSubtree(sharedFrom(&rootView()), constraintState_.islandsAbove);
  if (windowChanges) {
    view->setWindowInSubtree(window_);
  }
  // Traits and safe areas depend on the new parent, so they are invalidated and refreshed before
  // the did-move hooks run, and those hooks see current values.
  view->invalidateTraits();
  view->refreshSafeAreaInsetsInSubtree();
  view->setNeedsLayout();
  setNeedsLayout();
  setNeedsConstraintSolve();
  if (windowChanges) {
    view->notifyDidMoveToWindow();
  }
  if (superviewChanges) {
    view->didMoveToSuperview();
    didAddSubview(view);
  }
}

// Mirrors `placeSubview` for a view that leaves without a new parent; any view that had a window
// loses it here.
void UIView::removeFromSuperview() {
  const auto parent = superview();
  if (!parent) {
    return;
  }
  const auto self = sharedFrom(this);
  const bool windowChanges = !window_.expired();
  willMoveToSuperview(nullptr);
  parent->willRemoveSubview(self);
  deactivateConstraintsLeavingWith();
  if (windowChanges) {
    notifyWillMoveToWindow(nullptr, nullptr);
  }
  detachFromSuperview();
  // The removed view becomes its own root with no islands above, and its subtree follows.
  setRootInSubtree(self, 0);
  layer_->removeFromSuperlayer();  // its animations end with it
  parent->setNeedsLayout();
  parent->setNeedsConstraintSolve();
  if (windowChanges) {
    setWindowInSubtree({});
  }
  invalidateTraits();
  refreshSafeAreaInsetsInSubtree();
  if (windowChanges) {
    notifyDidMoveToWindow();
  }
  didMoveToSuperview();
}

// Drops only this view from the parent's list and clears the back pointer; the layer stays where
// it is for the caller to move or remove.
void UIView::detachFromSuperview() {
  if (const auto parent = superview()) {
    std::erase_if(parent->subviews_, [this](const auto& each) { return each.get() == this; });
    superview_.reset();
  }
}

void UIView::willMoveToSuperview(const std::shared_ptr<UIView>&) {}

void UIView::didMoveToSuperview() {}

void UIView::willMoveToWindow(const std::shared_ptr<UIWindow>&) {}

void UIView::didMoveToWindow() {}

// Order is the view, then its controller, then each subview recursively. Children are copied
// first, so a hook that changes subviews does not disturb the loop.
void UIView::notifyWillMoveToWindow(const std::shared_ptr<UIWindow>& newWindow, const UIView* newSuperview) {
  willMoveToWindow(newWindow);
  if (const auto controller = viewController()) {
    controller->rootViewWillMoveToWindow(newWindow, newSuperview);
  }
  const auto children = subviews_;
  for (const auto& child : children) {
    child->notifyWillMoveToWindow(newWindow, this);
  }
}

void UIView::notifyDidMoveToWindow() {
  didMoveToWindow();
  if (const auto controller = viewController()) {
    controller->rootViewDidMoveToWindow();
  }
  const auto children = subviews_;
  for (const auto& child : children) {
    child->notifyDidMoveToWindow();
  }
}

void UIView::setWindowInSubtree(const std::weak_ptr<UIWindow>& window) {
  window_ = window;
  for (const auto& child : subviews_) {
    child->setWindowInSubtree(window);
  }
}

// --- Geometry

void UIView::setFrame(const CGRect& frame) {
  ViewAnimationContext::willChange(*this, "position");
  ViewAnimationContext::willChange(*this, "bounds");
  // The old size is read before the change so `markGeometryChanged` can tell a resize from a move.
  const CGSize oldSize = bounds().size;
  layer_->setFrame(frame);
  markGeometryChanged(oldSize);
}

void UIView::setBounds(const CGRect& bounds) {
  ViewAnimationContext::willChange(*this, "bounds");
  const CGSize oldSize = this->bounds().size;
  layer_->setBounds(bounds);
  markGeometryChanged(oldSize);
}

void UIView::setCenter(CGPoint center) {
  ViewAnimationContext::willChange(*this, "position");
  layer_->setPosition(center);
  // A move never changes the size, so this always takes the commit-only branch.
  markGeometryChanged(bounds().size);
}

void UIView::setTransform(const CGAffineTransform& transform) {
  ViewAnimationContext::willChange(*this, "transform");
  layer_->setAffineTransform(transform);
  UIUpdateCycle::setNeedsCommit();
}

void UIView::markGeometryChanged(CGSize oldSize) {
  // A resize lays out again and autoresizes subviews from the old size; a pure move only asks for
  // a commit. For example, 100×50 to 100×60 needs layout, and a new origin alone does not.
  if (bounds().size != oldSize) {
    setNeedsLayout();
    autoresizeSubviews(oldSize);
  } else {
    UIUpdateCycle::setNeedsCommit();
  }
  // A frame the engine solves was set from outside: it follows it next pass.
  if (const auto& engine = rootView().constraintState_.engine; engine && engine->isRegistered(*this)) {
    setNeedsConstraintSolve();
  }
}

CGPoint UIView::convertTo(CGPoint point, const UIView* view) const {
  return layer_->convertTo(point, view != nullptr ? view->layer_.get() : nullptr);
}

CGPoint UIView::convertFrom(CGPoint point, const UIView* view) const {
  return layer_->convertFrom(point, view != nullptr ? view->layer_.get() : nullptr);
}

CGRect UIView::convertTo(const CGRect& rect, const UIView* view) const {
  return layer_->convertTo(rect, view != nullptr ? view->layer_.get() : nullptr);
}

CGRect UIView::convertFrom(const CGRect& rect, const UIView* view) const {
  return layer_->convertFrom(rect, view != nullptr ? view->layer_.get() : nullptr);
}

// --- Look

void UIView::setHidden(bool hidden) {
  // An unchanged value returns early, so the parent hears only of real changes.
  if (hidden == isHidden()) {
    return;
  }
  layer_->setHidden(hidden);
  if (const auto parent = superview()) {
    parent->subviewDidChangeHidden(*this);
  }
}

void UIView::setAlpha(CGFloat alpha) {
  ViewAnimationContext::willChange(*this, "opacity");
  // Alpha is narrowed to the layer's float opacity, which is the value that hit testing compares.
  layer_->setOpacity(static_cast<float>(alpha));
}

void UIView::setBackgroundColor(std::shared_ptr<UIColor> color) {
  backgroundColor_ = std::move(color);
  applyBackgroundColor();
}

// Re-run on every delivered trait change so the layer follows appearance. The traits are also set
// as current, so colours resolved inside see the same traits.
void UIView::applyBackgroundColor() {
  ViewAnimationContext::willChange(*this, "backgroundColor");
  if (!backgroundColor_) {
    layer_->setBackgroundColor(nullptr);
    return;
  }
  const UITraitCollection traits = traitCollection();
  traits.performAsCurrent([&] { layer_->setBackgroundColor(backgroundColor_->resolvedColor(traits)->cgColor()); });
}

std::shared_ptr<UIColor> UIView::tintColor() const {
  // The nearest explicit tint wins, starting with this view; with none anywhere the answer is
  // system blue.
  for (const UIView* view = this; view != nullptr; view = view->superview_.lock().get()) {
    if (view->tintColor_) {
      return view->tintColor_;
    }
  }
  return UIColor::systemBlue();
}

UIUserInterfaceLayoutDirection UIView::effectiveUserInterfaceLayoutDirection() const {
  // Only force-right-to-left, or unspecified with right-to-left traits, gives right to left; every
  // other attribute reads left to right.
  switch (semanticContentAttribute_) {
    case UISemanticContentAttribute::forceRightToLeft:
      return UIUserInterfaceLayoutDirection::rightToLeft;
    case UISemanticContentAttribute::unspecified:
      return traitCollection().layoutDirection == UITraitEnvironmentLayoutDirection::rightToLeft
                 ? UIUserInterfaceLayoutDirection::rightToLeft
                 : UIUserInterfaceLayoutDirection::leftToRight;
    case UISemanticContentAttribute::playback:
    case UISemanticContentAttribute::spatial:
    case UISemanticContentAttribute::forceLeftToRight:
      break;
  }
  return UIUserInterfaceLayoutDirection::leftToRight;
}

// --- Touches

std::shared_ptr<UIResponder> UIView::next() const {
  // A view with a controller passes touches to it first, otherwise to its superview; a root view
  // without either ends the chain.
  if (auto controller = viewController()) {
    return controller;
  }
  return superview();
}

// --- Hit testing

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, const UIEvent* event) const {
  // The model opacity is a float: compare as one, so 0.01 itself still counts.
  if (isHidden() || layer_->opacity() < 0.01F || !userInteractionEnabled_ || !pointInside(point, event)) {
    return nullptr;
  }
  // Subviews are tried from last to first, so the frontmost one at the point wins. The point is
  // converted into each child's space, and the copy keeps the loop valid if hit testing changes
  // subviews.
  const auto children = subviews_;
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (auto hit = (*child)->hitTest((*child)->layer_->convertFromSuperlayer(point), event)) {
      return hit;
    }
  }
  // No child took the point, so this view itself is the hit.
  return std::const_pointer_cast<UIView>(sharedFrom(this));
}

bool UIView::pointInside(CGPoint point, const UIEvent*) const { return bounds().contains(point); }

// --- Layout

void UIView::setNeedsLayout() {
  // Only marks the view and asks for a commit; the layout itself happens at commit or in
  // `layoutIfNeeded`.
  needsLayout_ = true;
  UIUpdateCycle::setNeedsCommit();
}

void UIView::layoutIfNeeded() {
  // Pending trait changes in the tree are delivered first so layout sees current traits; off the
  // main thread they are left for later.
  if (UIView& root = rootView(); root.traitChangesPending_ && Thread::isMainThread()) {
    root.deliverTraitChangesInSubtree();
  }
  LayoutPass::layoutIfNeeded(*this);
}

void UIView::layoutSubtree() {
  const auto self = sharedFrom(this);
  // Insets are refreshed before this view's own layout, and children are laid out after their
  // parent. Each `layoutSubviews` therefore sees current insets and the frames its parent placed.
  // `self` keeps the view alive if layout removes it.
  refreshSafeAreaInsets();
  if (needsLayout_) {
    needsLayout_ = false;
    runLayoutSubviews();
  }
  const auto children = subviews_;
  for (const auto& child : children) {
    child->layoutSubtree();
  }
}

void UIView::runLayoutSubviews() {
  // Nothing runs off the main thread. Otherwise the controller's will and did hooks bracket
  // `layoutSubviews` and the post-layout hooks, all with this view's traits current.
  if (!Thread::isMainThread()) {
    return;
  }
  const auto self = sharedFrom(this);
  const auto controller = viewController();
  traitCollection().performAsCurrent([&] {
    if (controller) {
      controller->viewWillLayoutSubviews();
    }
    layoutSubviews();
    UIViewHooks::runPostLayoutHooks(*this);
    if (controller) {
      controller->viewDidLayoutSubviews();
    }
  });
}

CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

// Keeps the origin. By default `sizeThatFits` returns the current size, so the frame does not
// change.
void UIView::sizeToFit() { setFrame({frame().origin, sizeThatFits(bounds().size)}); }

// --- Traits

UITraitCollection UIView::inheritedTraitCollection() const {
  // A controller's view inherits from the controller, otherwise from the superview; a detached
  // view with neither starts from all-unspecified traits.
  if (const auto controller = viewController()) {
    return controller->traitCollection();
  }
  if (const auto parent = superview()) {
    return parent->traitCollection();
  }
  return {};
}

UITraitCollection UIView::traitCollection() const {
  // Cached until invalidated; only the style override is laid over the inherited traits.
  if (!cachedTraits_) {
    UITraitCollection traits = inheritedTraitCollection();
    if (overrideUserInterfaceStyle_ != UIUserInterfaceStyle::unspecified) {
      traits.userInterfaceStyle = overrideUserInterfaceStyle_;
    }
    cachedTraits_ = traits;
  }
  return *cachedTraits_;
}

void UIView::setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
  overrideUserInterfaceStyle_ = style;
  invalidateTraits();
}

void UIView::traitCollectionDidChange(const std::optional<UITraitCollection>&) {}

void UIView::invalidateTraits() {
  // Children inherit, so the whole subtree's caches are cleared. The root is flagged and delivery
  // is queued; callbacks come later.
  clearTraitCacheInSubtree();
  rootView().traitChangesPending_ = true;
  UIUpdateCycle::scheduleTraitDelivery(sharedFrom(this));
}

void UIView::clearTraitCacheInSubtree() {
  cachedTraits_.reset();
  for (const auto& child : subviews_) {
    child->clearTraitCacheInSubtree();
  }
}

void UIView::deliverTraitChangesInSubtree() {
  const auto self = sharedFrom(this);
  // The controller handles its change first. The view's fresh traits are then compared with the
  // last delivered ones, and only a difference re-resolves the background and runs the callbacks.
  // Children are always visited, since any of them may have changed alone.
  traitChangesPending_ = false;
  if (const auto controller = viewController()) {
    controller->deliverTraitChange();
  }
  const UITraitCollection traits = traitCollection();
  if (traits != deliveredTraits_) {
    // The new traits are stored before the callbacks run.
    const UITraitCollection previous = std::exchange(deliveredTraits_, traits);
    applyBackgroundColor();
    traits.performAsCurrent([&] {
      traitCollectionDidChange(previous);
      UIViewHooks::runPostTraitChangeHooks(*this, previous);
    });
  }
  const auto children = subviews_;
  for (const auto& child : children) {
    child->deliverTraitChangesInSubtree();
  }
}

// --- Safe area

UIEdgeInsets UIView::computeSafeAreaInsets() const {
  const auto parent = superview();
  // A view without a superview or a window has no safe area.
  if (!parent || window_.expired()) {
    return UIEdgeInsets::zero();
  }
  // The parent's safe rect, with negative sizes floored at zero, is converted into this view's
  // space. Each inset is how far that rect stays inside this view's edge, clamped to the view's
  // size. For example, a safe rect from y 47 to 810 and a view from y 0 to 100 give top 47 and
  // bottom 0.
  CGRect parentSafeArea = parent->safeAreaInsets().inset(parent->bounds());
  parentSafeArea.size.width = std::max(parentSafeArea.size.width, 0.0);
  parentSafeArea.size.height = std::max(parentSafeArea.size.height, 0.0);
  const CGRect safeArea = layer_->convertFromSuperlayer(parentSafeArea);
  const CGRect own = bounds();
  UIEdgeInsets insets{std::clamp(safeArea.minY() - own.minY(), 0.0, own.height()),
                      std::clamp(safeArea.minX() - own.minX(), 0.0, own.width()),
                      std::clamp(own.maxY() - safeArea.maxY(), 0.0, own.height()),
                      std::clamp(own.maxX() - safeArea.maxX(), 0.0, own.width())};
  if (const auto controller = viewController()) {
    // A controller's additional insets are added after the clamping.
    insets = insets + controller->additionalSafeAreaInsets();
  }
  return insets;
}

void UIView::refreshSafeAreaInsets() {
  const UIEdgeInsets insets = computeSafeAreaInsets();
  // An unchanged value triggers no observers, callback or layout.
  if (insets == safeAreaInsets_.get()) {
    return;
  }
  const auto self = sharedFrom(this);
  safeAreaInsets_.set(insets);
  safeAreaInsetsDidChange();
  setNeedsLayout();
  // Constraints see the insets only through the guide; without one there is nothing to solve.
  if (safeAreaLayoutGuide_) {
    setNeedsConstraintSolve();
  }
}

void UIView::refreshSafeAreaInsetsInSubtree() {
  const auto self = sharedFrom(this);
  refreshSafeAreaInsets();
  const auto children = subviews_;
  for (const auto& child : children) {
    child->refreshSafeAreaInsetsInSubtree();
  }
}

std::shared_ptr<NSKeyValueObservation> UIView::observeSafeAreaInsets(
    NSKeyValueObservingOptions options, ObservableProperty<UIEdgeInsets>::Callback callback) {
  return safeAreaInsets_.observe(options, std::move(callback));
}

const std::shared_ptr<UILayoutGuide>& UIView::safeAreaLayoutGuide() {
  // Created lazily on first request; once it exists, inset changes also ask for a constraint
  // solve.
  if (!safeAreaLayoutGuide_) {
    safeAreaLayoutGuide_ = make<SafeAreaLayoutGuide>();
    safeAreaLayoutGuide_->setOwningView(sharedFrom(this));
    safeAreaLayoutGuide_->setIdentifier("UIViewSafeAreaLayoutGuide");
  }
  return safeAreaLayoutGuide_;
}

// --- Drawing

void UIView::draw(const CGRect&) const {}

void UIView::drawLayer(const CALayer&, CGContext& context) {
  // The layer's context is pushed around `draw`, which runs with this view's traits current, so
  // graphics calls inside it target that context.
  UIGraphicsPushContext(context);
  traitCollection().performAsCurrent([&] { draw(bounds()); });
  UIGraphicsPopContext();
}

}  // namespace platform
