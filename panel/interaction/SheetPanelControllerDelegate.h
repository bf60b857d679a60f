#pragma once

#include <memory>
#include <optional>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UITraitCollection.h"

namespace platform {
class UIScrollView;
class UIViewPropertyAnimator;
}

namespace morvik {

class SheetPanelHost;
class SheetPanelLayout;
class SheetPanelState;

// What the owner of a panel hears of it and may decide. Every member is
// optional: the notifications do nothing by default, and a question that
// answers nullopt (or nil) does not respond, so the panel decides. The
// panel is passed as its host (the panel controller).
class SheetPanelControllerDelegate {
public:
  virtual ~SheetPanelControllerDelegate() = default;

  // The layout for these traits: asked at set-up, when the delegate is set,
  // when the size classes, text size or layout direction change, and by
  // `invalidateLayout`.
  virtual std::shared_ptr<SheetPanelLayout> sheetPanelLayoutForTraitCollection(
      SheetPanelHost& /*panel*/, const platform::UITraitCollection& /*traits*/) {
    return nullptr;
  }
  // The layout for the size the panel's view is about to take.
  virtual std::shared_ptr<SheetPanelLayout> sheetPanelLayoutForSize(SheetPanelHost& /*panel*/,
                                                                    platform::CGSize /*size*/) {
    return nullptr;
  }
  // The animators of moves out of and into hidden (modal transitions
  // included); not yet started.
  virtual std::shared_ptr<platform::UIViewPropertyAnimator> sheetPanelAnimatorForPresenting(
      SheetPanelHost& /*panel*/, const std::shared_ptr<SheetPanelState>& /*state*/) {
    return nullptr;
  }
  virtual std::shared_ptr<platform::UIViewPropertyAnimator> sheetPanelAnimatorForDismissing(
      SheetPanelHost& /*panel*/, platform::CGVector /*velocity*/) {
    return nullptr;
  }
  virtual void sheetPanelDidChangeState(SheetPanelHost& /*panel*/) {}
  // Whether a drag may start; not asked while the panel moves.
  virtual std::optional<bool> sheetPanelShouldBeginDragging(SheetPanelHost& /*panel*/) { return std::nullopt; }
  virtual void sheetPanelDidMove(SheetPanelHost& /*panel*/) {}
  virtual void sheetPanelWillBeginDragging(SheetPanelHost& /*panel*/) {}
  // May replace the state the drag settles in.
  virtual void sheetPanelWillEndDragging(SheetPanelHost& /*panel*/, platform::CGPoint /*velocity*/,
                                         std::shared_ptr<SheetPanelState>& /*targetState*/) {}
  virtual void sheetPanelDidEndDragging(SheetPanelHost& /*panel*/, bool /*willAttract*/) {}
  virtual void sheetPanelWillBeginAttracting(SheetPanelHost& /*panel*/,
                                             const std::shared_ptr<SheetPanelState>& /*to*/) {}
  virtual void sheetPanelDidEndAttracting(SheetPanelHost& /*panel*/) {}
  // Whether a drag released at `location` with `velocity` (distances to the
  // hidden position per second) removes the panel.
  virtual std::optional<bool> sheetPanelShouldRemove(SheetPanelHost& /*panel*/, platform::CGPoint /*location*/,
                                                     platform::CGVector /*velocity*/) {
    return std::nullopt;
  }
  // Around every removal, however the panel was shown.
  virtual void sheetPanelWillRemove(SheetPanelHost& /*panel*/) {}
  virtual void sheetPanelDidRemove(SheetPanelHost& /*panel*/) {}
  // The offset at which the tracked scroll view is held while the panel moves.
  virtual std::optional<platform::CGPoint> sheetPanelContentOffsetForPinning(SheetPanelHost& /*panel*/,
                                                                             platform::UIScrollView& /*scrollView*/) {
    return std::nullopt;
  }
};

}  // namespace morvik
