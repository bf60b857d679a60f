#pragma once

#include <functional>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

// Groups layer changes and animations, and says when its animations are
// done. Transactions nest; settings read through the open ones, innermost
// first. Calls outside `begin`/`commit` go to an implicit transaction that
// commits when the main loop's turn ends.
//
// The completion block runs once the animations the transaction claims have
// ended: those added while it was open, or, when it added none, the oldest
// animation added with `CALayer::add` outside any transaction before it
// began and not yet claimed (a caller may add the animation first and open
// the transaction on a later turn). An endless animation ends only when it
// is removed. A transaction that claims nothing completes on the next turn.
// There are no implicit animations, so `disableActions` only reads back
// what was set. Main thread only.
class MORVIK_PLATFORM_EXPORT CATransaction {
public:
  static void begin();
  static void commit();
  static void setCompletionBlock(std::function<void()> block);
  static void setDisableActions(bool disable);
  static bool disableActions();
  // The duration of animations added without one; 0.25 s unless set.
  static void setAnimationDuration(TimeInterval duration);
  static TimeInterval animationDuration();
};

}  // namespace platform
