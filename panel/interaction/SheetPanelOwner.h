#pragma once

#include <memory>

#include "panel/interaction/SheetPanelControllerDelegate.h"
#include "panel/layout/SheetPanelHost.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {
class UIViewPropertyAnimator;
}

namespace morvik {

// What the interaction core asks of the panel controller that owns it,
// beyond what the layout code sees: its delegate, its removal, and the
// animators of moves to and from the hidden state. Main thread only.
class SheetPanelOwner : public SheetPanelHost {
public:
  // Nil when there is none.
  virtual std::shared_ptr<SheetPanelControllerDelegate> delegate() const = 0;
  // Removes the panel the way it was shown.
  virtual void remove() = 0;
  // Not yet started.
  virtual std::shared_ptr<platform::UIViewPropertyAnimator> defaultPresentingAnimator(
      const std::shared_ptr<SheetPanelState>& state) = 0;
  virtual std::shared_ptr<platform::UIViewPropertyAnimator> defaultDismissingAnimator(platform::CGVector velocity) = 0;
};

}  // namespace morvik
