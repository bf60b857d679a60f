/*
 * Keeps one process-wide pair of view hooks, a post-layout hook and a post-trait-change hook, in a
 * function-local optional. Both install and removal are delayed items on the main queue. Install
 * does nothing when the optional is already filled, so repeated shows add the hooks once. Removal
 * decides when its item runs, not when it is asked: if isAnyStatusOn reports true by then, the
 * hooks stay in.
 */
#include "skeleton/flow/SkeletonHooks.h"

#include <memory>
#include <optional>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/UIViewHooks.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace morvik {

using platform::UIView;

namespace {

// How long a show or a hide waits before it changes the hooks.
constexpr platform::TimeInterval hookDelay = 0.01;

// Tokens returned by UIViewHooks; they are needed to remove exactly these hooks later.
struct InstalledHooks {
  platform::UIViewHookToken layout;
  platform::UIViewHookToken traits;
};

// A function-local static holds the shared state; it is empty while no hooks are in.
std::optional<InstalledHooks>& installed() {
  static std::optional<InstalledHooks> hooks;
  return hooks;
}

void afterLayout(UIView& view) {
  if (SkeletonFlow::isSkeletonActive(view)) {
    SkeletonFlow::layoutSkeletonIfNeeded(view);
  }
}

// The previous traits are ignored. The view's saved configuration is re-applied, so a view with no
// configuration is skipped.
void afterTraitChange(UIView& view, const std::optional<platform::UITraitCollection>&) {
  const auto config = SkeletonViewProperties::currentSkeletonConfig(view);
  if (config && SkeletonViewProperties::isSkeletonable(view) && SkeletonFlow::isSkeletonActive(view)) {
    SkeletonFlow::updateSkeleton(view, *config, true);
  }
}

}  // namespace

void SkeletonHooks::scheduleInstall(UIView& view) {
  platform::DispatchQueue::main()->asyncAfter(
      platform::DispatchTime::now() + hookDelay, [weak = platform::weakFrom(&view)] {
        // Already in: this view is not laid out here, and the installed layout hook handles it on
        // its next layout.
        if (installed()) {
          return;
        }
        installed() = InstalledHooks{platform::UIViewHooks::addPostLayoutHook(afterLayout),
                                     platform::UIViewHooks::addPostTraitChangeHook(afterTraitChange)};
        // The view is held weakly so the delay does not keep it alive; if it is gone, only the
        // hooks go in.
        if (const auto shown = weak.lock()) {
          SkeletonFlow::layoutSkeletonIfNeeded(*shown);
        }
      });
}

void SkeletonHooks::scheduleRemoval() {
  platform::DispatchQueue::main()->asyncAfter(platform::DispatchTime::now() + hookDelay, [] {
    // A show that comes between the request and this item turns a status on, so the hooks are kept
    // for it.
    if (!installed() || SkeletonViewProperties::isAnyStatusOn()) {
      return;
    }
    platform::UIViewHooks::remove(installed()->layout);
    platform::UIViewHooks::remove(installed()->traits);
    installed().reset();
  });
}

bool SkeletonHooks::areInstalled() { return installed().has_value(); }

// Removes at once rather than after the delay, so a test sees the hooks gone when this returns.
void SkeletonHooks::resetForTesting() {
  if (installed()) {
    platform::UIViewHooks::remove(installed()->layout);
    platform::UIViewHooks::remove(installed()->traits);
    installed().reset();
  }
}

}  // namespace morvik
