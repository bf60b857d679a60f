#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace platform {
class UIViewPropertyAnimator;
}

namespace morvik {

// The one object that moves a bottom sheet both ways and lets a finger
// drive its dismissal: what the sheet's transitioning delegate and
// presentation controller ask of it. Main thread only.
class SheetTransitionProtocol : public platform::UIViewControllerAnimatedTransitioning {
public:
  // Set by the transitioning delegate before each use.
  virtual void setIsPresenting(bool presenting) = 0;
  // Whether the next animated dismissal waits for a finger; set by whoever
  // starts the dismissal.
  virtual void setWantsInteractiveStart(bool wants) = 0;
  // This object as the interaction controller of a dismissal.
  virtual std::shared_ptr<platform::UIViewControllerInteractiveTransitioning> interactionController() = 0;
  // The running dismissal's animator; nil when none runs.
  virtual std::shared_ptr<platform::UIViewPropertyAnimator> dismissAnimator() const = 0;

  // The finger's progress, and the lift: to the end or back to the start.
  virtual void update(platform::CGFloat percentComplete) = 0;
  virtual void finish() = 0;
  virtual void cancel() = 0;
};

}  // namespace morvik
