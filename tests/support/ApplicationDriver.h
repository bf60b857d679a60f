#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/UIWindowScene.h"

namespace morvik::testing {

// The phone's side of the application for one test: the applications
// installed by scheme, the schemes the host declares it queries, scenes
// with a key window the size of the screen's device profile, and the
// lifecycle moves (through UIApplication itself). When it ends it leaves
// the application as a test finds it: nothing installed or declared, no URL
// recorded, no scene connected, no delegate, active.
class ApplicationDriver {
public:
  ApplicationDriver();
  ~ApplicationDriver();
  ApplicationDriver(const ApplicationDriver&) = delete;
  ApplicationDriver& operator=(const ApplicationDriver&) = delete;

  // An application for `scheme` that answers `opens` to every URL, declared
  // among the queried schemes unless `declared` is false.
  void install(const std::string& scheme, bool opens = true, bool declared = true);
  // The URLs `open` was asked for, as text, in order.
  std::vector<std::string> openedURLs() const;

  // A connected scene in `state` with a full-screen window made key and
  // visible, holding `root` when one is given.
  std::shared_ptr<platform::UIWindow> connectScene(
      platform::UISceneActivationState state = platform::UISceneActivationState::foregroundActive,
      const std::shared_ptr<platform::UIViewController>& root = nullptr);

  const std::shared_ptr<platform::UIApplication>& application() const { return platform::UIApplication::shared(); }

private:
  void reset();

  std::vector<std::string> declared_;
};

}  // namespace morvik::testing
