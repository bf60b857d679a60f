// UIApplication's state and lifecycle notifications; the rest of UIApplication is in platform/uikit/UIApplication.cpp.
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindowScene.h"

namespace platform {
namespace {

// A background application maps to background scenes. Active and inactive map to foreground active
// and inactive.
UISceneActivationState sceneStateFor(UIApplicationState state) {
  switch (state) {
    case UIApplicationState::active:
      return UISceneActivationState::foregroundActive;
    case UIApplicationState::inactive:
      return UISceneActivationState::foregroundInactive;
    case UIApplicationState::background:
      break;
  }
  return UISceneActivationState::background;
}

}  // namespace

UIApplicationState UIApplication::applicationState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void UIApplication::moveTo(UIApplicationState state, std::string_view notification) {
  {
    // The lock covers only the write. Scene updates and notification observers run after it is
    // released.
    std::lock_guard lock(mutex_);
    state_ = state;
  }
  // Every connected scene takes the matching activation state before the notification is posted.
  for (const auto& scene : connectedScenes()) {
    scene->setActivationState(sceneStateFor(state));
  }
  NotificationCenter::defaultCenter()->post(std::string(notification), shared());
}

void UIApplication::enterBackground() {
  if (applicationState() == UIApplicationState::background) {
    return;
  }
  // Going from active to background passes through inactive: willResignActive is posted first,
  // then didEnterBackground.
  if (applicationState() == UIApplicationState::active) {
    moveTo(UIApplicationState::inactive, willResignActiveNotification);
  }
  moveTo(UIApplicationState::background, didEnterBackgroundNotification);
}

void UIApplication::enterForeground() {
  if (applicationState() == UIApplicationState::active) {
    return;
  }
  // From background, willEnterForeground precedes didBecomeActive. From inactive, only
  // didBecomeActive is posted.
  if (applicationState() == UIApplicationState::background) {
    moveTo(UIApplicationState::inactive, willEnterForegroundNotification);
  }
  moveTo(UIApplicationState::active, didBecomeActiveNotification);
}

void UIApplication::terminate() {
  // Posts the notification only; the application state is left unchanged.
  NotificationCenter::defaultCenter()->post(std::string(willTerminateNotification), shared());
}

}  // namespace platform
