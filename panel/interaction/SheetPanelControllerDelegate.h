#pragma once

#include <memory>
#include <optional>

#include "platform/coregraphics/CGGeometry.h"

namespace platform {
class UIScrollView;
}

namespace morvik {

class SheetPanelHost;
class SheetPanelState;

// What the owner of a panel hears of it and may decide. Every member is
// optional: the notifications do nothing by default, and a question that
// answers nullopt does not respond, so the panel decides. The panel is
// passed as its host (the panel controller).
class SheetPanelControllerDelegate {
public:
  virtual ~SheetPanelControllerDelegate() = default;

  virtual void sheetPanelDidChangeState(SheetPanelHost& /*panel*/) {}
  // Whether a drag may start; not asked while the panel moves.
  virtual std::optional<bool> sheetPanelShouldBeginDragging(SheetPanelHost& /*panel*/) { return std::nullopt; }
  virtual void sheetPanelDidMove(SheetPanelHost& /*panel*/) {}
  virtual void sheetPanelWillBeginDragging(SheetPanelHost& /*panel*/) {}
  // May replace the state the drag settles in.
  virtual void sheetPanelWillEndDragging(SheetPanelHost& /*panel*/, platform::CGPoint /*velocity*/,
                                         std::shared_ptr<SheetPanelState>& /*targetState*/) {}
  virtual void sheetPanelDidEndDragging(SheetPanelHost& /*panel*/, bool /*willAttract*/) {}
  virtual void sheetPanelWillBeginAttracting(SheetPanelHost& /*panel*/, const std::shared_ptr<SheetPanelState>& /*to*/) {}
  virtual void sheetPanelDidEndAttracting(SheetPanelHost& /*panel*/) {}
  // Whether a drag released at `location` with `velocity` (distances to the
  // hidden position per second) removes the panel.
  virtual std::optional<bool> sheetPanelShouldRemove(SheetPanelHost& /*panel*/, platform::CGPoint /*location*/,
                                                     platform::CGVector /*velocity*/) {
    return std::nullopt;
  }
  // The offset at which the tracked scroll view is held while the panel moves.
  virtual std::optional<platform::CGPoint> sheetPanelContentOffsetForPinning(SheetPanelHost& /*panel*/,
                                                                              platform::UIScrollView& /*scrollView*/) {
    return std::nullopt;
  }
};

}  // namespace morvik
