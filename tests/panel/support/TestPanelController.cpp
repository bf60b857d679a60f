/*
 * Implements the test doubles for a sheet panel. RecordingPanelDelegate appends one line per
 * delegate call and returns whatever answers the test has set. TestPanelController builds a window
 * of the given size and safe area with a view filling it. In didInit it creates its Core, passing
 * a shared pointer to itself, and adds the core's backdrop and then its surface to that view.
 * show() activates the layout and moves the panel from hidden to the given state. Both presenting
 * and dismissing animators come from makeDefaultTransitionAnimator.
 */
#include "tests/panel/support/TestPanelController.h"

#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "panel/motion/DefaultTransitionAnimator.h"

namespace morvik::testing {

std::shared_ptr<SheetPanelLayout> RecordingPanelDelegate::sheetPanelLayoutForTraitCollection(
    SheetPanelHost&, const platform::UITraitCollection&) {
  calls.push_back("layoutForTraitCollection");
  return layout;
}

std::shared_ptr<SheetPanelLayout> RecordingPanelDelegate::sheetPanelLayoutForSize(SheetPanelHost&,
                                                                                  platform::CGSize size) {
  // The size is truncated to whole numbers, so 390.7 by 800 is recorded as "layoutForSize
  // 390x800".
  calls.push_back("layoutForSize " + std::to_string(static_cast<int>(size.width)) + "x" +
                  std::to_string(static_cast<int>(size.height)));
  return layout;
}

void RecordingPanelDelegate::sheetPanelDidChangeState(SheetPanelHost& panel) {
  // Records the state the panel reports at the moment it announces the change.
  calls.push_back("didChangeState " + panel.state()->description());
}

std::optional<bool> RecordingPanelDelegate::sheetPanelShouldBeginDragging(SheetPanelHost&) {
  calls.push_back("shouldBeginDragging");
  return shouldBeginDragging;
}

void RecordingPanelDelegate::sheetPanelWillEndDragging(SheetPanelHost&, platform::CGPoint,
                                                       std::shared_ptr<SheetPanelState>& targetState) {
  // Records the panel's proposed target before any rewrite. Setting rewrittenTarget replaces that
  // target through the reference.
  calls.push_back("willEndDragging " + targetState->description());
  if (rewrittenTarget) {
    targetState = rewrittenTarget;
  }
}

void RecordingPanelDelegate::sheetPanelDidEndDragging(SheetPanelHost&, bool willAttract) {
  calls.push_back(std::string("didEndDragging ") + (willAttract ? "attracting" : "resting"));
}

void RecordingPanelDelegate::sheetPanelWillBeginAttracting(SheetPanelHost&,
                                                           const std::shared_ptr<SheetPanelState>& to) {
  calls.push_back("willBeginAttracting " + to->description());
}

std::optional<bool> RecordingPanelDelegate::sheetPanelShouldRemove(SheetPanelHost&, platform::CGPoint,
                                                                   platform::CGVector velocity) {
  // Keeps the velocity so tests can check what the panel asked with. It returns nullopt when the
  // test has set no answer.
  askedToRemoveWith = velocity;
  return shouldRemoveAnswer;
}

TestPanelController::TestPanelController(platform::CGSize size, platform::UIEdgeInsets safeArea,
                                         std::shared_ptr<SheetPanelLayout> layout,
                                         std::shared_ptr<SheetPanelBehavior> behavior)
    : window_(platform::make<platform::UIWindow>(platform::CGRect{{0, 0}, size})),
      view_(platform::make<platform::UIView>(platform::CGRect{{0, 0}, size})),
      layout_(std::move(layout)),
      behavior_(behavior ? std::move(behavior) : std::make_shared<SheetPanelDefaultBehavior>()) {
  window_->setSafeAreaInsets(safeArea);
  window_->addSubview(view_);
  window_->makeKeyAndVisible();
}

void TestPanelController::didInit() {
  NSObject::didInit();
  // The Core is made here rather than in the constructor because it is given a shared pointer to
  // this controller.
  core_ = platform::make<Core>(platform::sharedFrom(this), layout_, behavior_);
  core_->backdropView()->setFrame(view_->bounds());
  core_->surfaceView()->setFrame(view_->bounds());
  view_->addSubview(core_->backdropView());
  // Added after the backdrop, so the surface comes later than the backdrop among the view's
  // subviews.
  view_->addSubview(core_->surfaceView());
}

std::shared_ptr<platform::UIViewPropertyAnimator> TestPanelController::defaultPresentingAnimator(
    const std::shared_ptr<SheetPanelState>&) {
  // Ignores the target state and always builds the animator with zero velocity.
  return makeDefaultTransitionAnimator({0, 0});
}

std::shared_ptr<platform::UIViewPropertyAnimator> TestPanelController::defaultDismissingAnimator(
    platform::CGVector velocity) {
  // Records each dismissal velocity before building the animator from it.
  dismissalVelocities.push_back(velocity);
  return makeDefaultTransitionAnimator(velocity);
}

void TestPanelController::show(const std::shared_ptr<SheetPanelState>& state) {
  core_->activateLayout(true, SheetPanelContentInsetAdjustmentBehavior::always);
  // The panel always starts from Hidden, and the final false makes the move happen without
  // animation.
  core_->move(SheetPanelState::Hidden(), state, false);
}

}  // namespace morvik::testing
