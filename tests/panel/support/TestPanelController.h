#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panel/interaction/Core.h"
#include "panel/interaction/SheetPanelOwner.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/UIWindow.h"

namespace morvik::testing {

// Writes down what a panel tells its delegate, one line a call ("move" for
// every move), and gives the answers a test sets (`layout` for traits and
// sizes, asks included in the calls; nil answers leave the panel's own).
class RecordingPanelDelegate : public SheetPanelControllerDelegate {
public:
  std::vector<std::string> calls;
  int moves = 0;
  std::shared_ptr<SheetPanelLayout> layout;
  std::shared_ptr<platform::UIViewPropertyAnimator> presentingAnimator;
  std::optional<bool> shouldBeginDragging;
  std::optional<bool> shouldRemoveAnswer;
  std::shared_ptr<SheetPanelState> rewrittenTarget;
  std::optional<platform::CGVector> askedToRemoveWith;

  std::shared_ptr<SheetPanelLayout> sheetPanelLayoutForTraitCollection(SheetPanelHost&,
                                                                       const platform::UITraitCollection&) override;
  std::shared_ptr<SheetPanelLayout> sheetPanelLayoutForSize(SheetPanelHost&, platform::CGSize size) override;
  std::shared_ptr<platform::UIViewPropertyAnimator> sheetPanelAnimatorForPresenting(
      SheetPanelHost&, const std::shared_ptr<SheetPanelState>&) override {
    return presentingAnimator;
  }
  void sheetPanelDidChangeState(SheetPanelHost& panel) override;
  std::optional<bool> sheetPanelShouldBeginDragging(SheetPanelHost&) override;
  void sheetPanelDidMove(SheetPanelHost&) override { ++moves; }
  void sheetPanelWillBeginDragging(SheetPanelHost&) override { calls.push_back("willBeginDragging"); }
  void sheetPanelWillEndDragging(SheetPanelHost&, platform::CGPoint velocity,
                                 std::shared_ptr<SheetPanelState>& targetState) override;
  void sheetPanelDidEndDragging(SheetPanelHost&, bool willAttract) override;
  void sheetPanelWillBeginAttracting(SheetPanelHost&, const std::shared_ptr<SheetPanelState>& to) override;
  void sheetPanelDidEndAttracting(SheetPanelHost&) override { calls.push_back("didEndAttracting"); }
  std::optional<bool> sheetPanelShouldRemove(SheetPanelHost&, platform::CGPoint location,
                                             platform::CGVector velocity) override;
  void sheetPanelWillRemove(SheetPanelHost&) override { calls.push_back("willRemove"); }
  void sheetPanelDidRemove(SheetPanelHost&) override { calls.push_back("didRemove"); }
};

// A panel's owner without the panel controller: a window of `size` with the
// given safe area, a view filling it holding the core's backdrop and
// surface, a recording delegate, and removals and dismissal velocities
// written down (a removal moves nothing). Made with make<…>.
class TestPanelController : public platform::NSObject, public SheetPanelOwner {
public:
  TestPanelController(platform::CGSize size, platform::UIEdgeInsets safeArea, std::shared_ptr<SheetPanelLayout> layout,
                      std::shared_ptr<SheetPanelBehavior> behavior = nullptr);

  std::shared_ptr<platform::UIView> view() override { return view_; }
  platform::UIEdgeInsets safeAreaInsets() override { return view_->safeAreaInsets(); }
  SheetPanelContentMode contentMode() const override { return SheetPanelContentMode::staticMode; }
  std::shared_ptr<SurfaceView> surfaceView() const override { return core_ ? core_->surfaceView() : nullptr; }
  std::shared_ptr<BackdropView> backdropView() const override { return core_ ? core_->backdropView() : nullptr; }
  std::shared_ptr<SheetPanelState> state() const override { return core_->state(); }
  std::shared_ptr<SheetPanelControllerDelegate> delegate() const override { return delegate_; }
  void remove() override { ++removals; }
  std::shared_ptr<platform::UIViewPropertyAnimator> defaultPresentingAnimator(
      const std::shared_ptr<SheetPanelState>& state) override;
  std::shared_ptr<platform::UIViewPropertyAnimator> defaultDismissingAnimator(platform::CGVector velocity) override;

  // Lays the panel out and moves it from hidden to `state` without animation.
  void show(const std::shared_ptr<SheetPanelState>& state);

  const std::shared_ptr<Core>& core() const { return core_; }
  const std::shared_ptr<platform::UIWindow>& window() const { return window_; }
  const std::shared_ptr<RecordingPanelDelegate>& recorder() const { return delegate_; }

  int removals = 0;
  std::vector<platform::CGVector> dismissalVelocities;

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UIWindow> window_;
  std::shared_ptr<platform::UIView> view_;
  std::shared_ptr<SheetPanelLayout> layout_;
  std::shared_ptr<SheetPanelBehavior> behavior_;
  std::shared_ptr<RecordingPanelDelegate> delegate_ = std::make_shared<RecordingPanelDelegate>();
  std::shared_ptr<Core> core_;
};

}  // namespace morvik::testing
