#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"

namespace platform {

class UIStatusBarManager;
class UIWindow;

enum class UISceneActivationState { unattached = -1, foregroundActive = 0, foregroundInactive = 1, background = 2 };

// A scene of the application with its windows, in the order they joined,
// and its key window. Holds its windows strongly (a window points back
// weakly); the application holds its scenes. Main thread only.
class MORVIK_PLATFORM_EXPORT UIWindowScene : public NSObject {
public:
  UISceneActivationState activationState() const { return activationState_; }
  void setActivationState(UISceneActivationState state) { activationState_ = state; }
  const std::vector<std::shared_ptr<UIWindow>>& windows() const { return windows_; }
  std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
  // Made on first access.
  const std::shared_ptr<UIStatusBarManager>& statusBarManager();

private:
  friend class UIWindow;

  void attach(const std::shared_ptr<UIWindow>& window);
  void detach(const UIWindow& window);
  void makeKey(const std::shared_ptr<UIWindow>& window) { keyWindow_ = window; }

  UISceneActivationState activationState_ = UISceneActivationState::unattached;
  std::vector<std::shared_ptr<UIWindow>> windows_;
  std::weak_ptr<UIWindow> keyWindow_;
  std::shared_ptr<UIStatusBarManager> statusBarManager_;
};

}  // namespace platform
