#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

class UIView;
class UIWindow;

// The UI's end-of-turn work, the commit, run by the main loop after every
// turn: trait changes waiting for delivery are delivered (parents first),
// then every window is laid out, which also brings safe areas up to date.
// Changes to views ask for a commit; `commit` does nothing when none was
// asked for. Tests may also call `commit` directly. Main thread only.
class MORVIK_PLATFORM_EXPORT UIUpdateCycle {
public:
  static void commit();
  static void setNeedsCommit();
  static bool needsCommit();

  // The live windows, oldest first.
  static std::vector<std::shared_ptr<UIWindow>> windows();
  static void registerWindow(const std::shared_ptr<UIWindow>& window);

  // Trait changes: the tree holding `view` is walked at the next delivery.
  static void scheduleTraitDelivery(const std::shared_ptr<UIView>& view);
  static void deliverPendingTraitChanges();
  // The screen's traits changed: every window's views hear of it at once.
  static void screenTraitsDidChange();
};

}  // namespace platform
