#include "platform/uikit/UIUpdateCycle.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace platform {
namespace {

struct CycleState {
  bool needsCommit = false;
  std::vector<std::weak_ptr<UIWindow>> windows;
  std::vector<std::weak_ptr<UIView>> pendingTraitDeliveries;
  // The commit runs after every turn of the main loop.
  MainLoop::Observation endOfTurn = MainLoop::shared().addEndOfTurnObserver([] { UIUpdateCycle::commit(); });
};

CycleState& state() {
  static auto* shared = new CycleState;  // left alive for the process: views may change during exit
  return *shared;
}

}  // namespace

void UIUpdateCycle::commit() {
  if (!state().needsCommit) {
    return;
  }
  state().needsCommit = false;
  deliverPendingTraitChanges();
  for (const auto& window : windows()) {
    window->layoutIfNeeded();
  }
}

void UIUpdateCycle::setNeedsCommit() { state().needsCommit = true; }

bool UIUpdateCycle::needsCommit() { return state().needsCommit; }

std::vector<std::shared_ptr<UIWindow>> UIUpdateCycle::windows() {
  std::erase_if(state().windows, [](const auto& window) { return window.expired(); });
  std::vector<std::shared_ptr<UIWindow>> live;
  for (const auto& window : state().windows) {
    live.push_back(window.lock());
  }
  return live;
}

void UIUpdateCycle::registerWindow(const std::shared_ptr<UIWindow>& window) { state().windows.push_back(window); }

void UIUpdateCycle::scheduleTraitDelivery(const std::shared_ptr<UIView>& view) {
  if (view) {
    state().pendingTraitDeliveries.push_back(view);
    setNeedsCommit();
  }
}

void UIUpdateCycle::deliverPendingTraitChanges() {
  const auto pending = std::exchange(state().pendingTraitDeliveries, {});
  // Each tree once, however many of its views changed: a tree built one
  // view at a time has as many pending as views.
  std::vector<std::shared_ptr<UIView>> roots;
  std::unordered_set<const UIView*> seen;
  for (const auto& each : pending) {
    if (const auto view = each.lock()) {
      UIView& root = view->rootView();
      if (seen.insert(&root).second) {
        roots.push_back(sharedFrom(&root));
      }
    }
  }
  for (const auto& root : roots) {
    root->deliverTraitChangesInSubtree();
  }
}

void UIUpdateCycle::screenTraitsDidChange() {
  for (const auto& window : windows()) {
    window->invalidateTraits();
  }
  deliverPendingTraitChanges();
}

}  // namespace platform
