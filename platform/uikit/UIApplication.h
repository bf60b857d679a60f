#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URL.h"

namespace platform {

class UIApplicationDelegate;
class UIWindowScene;

// Keys of the options passed with a URL opened outside the application.
using UIApplicationOpenExternalURLOptionsKey = std::string;
using UIApplicationOpenExternalURLOptions = std::map<UIApplicationOpenExternalURLOptionsKey, std::string>;

enum class UIApplicationState { active = 0, inactive = 1, background = 2 };

// The host application.
//
// Opening URLs: the other "installed" applications are handlers that the
// host (a test, the demo) registers by URL scheme; a handler's answer is
// the result of opening a URL of its scheme. http and https URLs open the
// system browser (true) unless a handler of that scheme is installed.
// `canOpenURL` answers true only for a scheme that can be opened and that
// the host declared among the schemes it queries (its
// "LSApplicationQueriesSchemes"; http and https need no declaration): an
// undeclared scheme fails `canOpenURL` but may still open. `open` records
// the URL and its options at once and completes later, on the main queue.
// Schemes compare without regard to case, as the platform's do.
//
// It holds the scenes the host connected, as the system connects them on a
// device, and a weak reference to the application delegate. Its state
// moves, and the lifecycle notifications are posted through the default
// notification centre (object: the application), when the system's side
// (tests, the demo) sends it to the background or back. Registries are
// thread-safe; the lifecycle calls are for the main thread.
// `shared()` lives for the whole process.
class MORVIK_PLATFORM_EXPORT UIApplication {
public:
  // Takes a URL opened for it; answers whether it accepted the URL.
  using URLHandler = std::function<bool(const URL&)>;

  struct OpenedURL {
    URL url;
    UIApplicationOpenExternalURLOptions options;
  };

  static const std::shared_ptr<UIApplication>& shared();

  // --- Opening URLs
  // Whether an application can be asked to open the URL (see above).
  bool canOpenURL(const URL& url) const;
  // Hands the URL to the application of its scheme, later, on the main queue;
  // the completion, if any, then learns whether an application took it.
  void open(const URL& url, const UIApplicationOpenExternalURLOptions& options,
            std::function<void(bool success)> completion);

  // --- The device's side: what is installed and what the host declared.
  // Installs (or replaces) the application that handles a scheme.
  void installApplication(std::string_view scheme, URLHandler handler);
  void uninstallApplication(std::string_view scheme);
  void uninstallAllApplications();
  // The schemes the host declares it queries, replacing those declared before.
  void setQueriedSchemes(const std::vector<std::string>& schemes);
  // Every URL `open` was asked for, in order.
  std::vector<OpenedURL> openedURLs() const;
  void clearOpenedURLs();

  // --- Scenes and the delegate
  // The connected scenes, in the order they connected.
  std::vector<std::shared_ptr<UIWindowScene>> connectedScenes() const;
  // Connecting a connected scene, or disconnecting an unknown one, does nothing.
  void connectScene(const std::shared_ptr<UIWindowScene>& scene);
  void disconnectScene(const std::shared_ptr<UIWindowScene>& scene);
  std::shared_ptr<UIApplicationDelegate> delegate() const;
  void setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate);

  // --- State (platform/uikit/app/UIApplication+Lifecycle.cpp); active until the system says otherwise.
  UIApplicationState applicationState() const;
  // To the background: willResignActive (inactive), then didEnterBackground
  // (background); the connected scenes follow. Nothing when already there.
  void enterBackground();
  // Back: willEnterForeground (inactive), then didBecomeActive (active);
  // the connected scenes follow. Nothing when already active.
  void enterForeground();
  // The process is about to end: willTerminate.
  void terminate();

  static constexpr std::string_view willResignActiveNotification = "UIApplicationWillResignActiveNotification";
  static constexpr std::string_view didEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
  static constexpr std::string_view willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
  static constexpr std::string_view didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
  static constexpr std::string_view willTerminateNotification = "UIApplicationWillTerminateNotification";

private:
  // What opens a URL of the scheme: an installed handler, the browser, or nothing.
  URLHandler handlerFor(const URL& url) const;
  // Moves to `state` and posts `notification`.
  void moveTo(UIApplicationState state, std::string_view notification);

  mutable std::mutex mutex_;
  std::map<std::string, URLHandler> applications_;
  std::vector<std::string> queriedSchemes_;
  std::vector<OpenedURL> openedURLs_;
  std::vector<std::shared_ptr<UIWindowScene>> connectedScenes_;
  std::weak_ptr<UIApplicationDelegate> delegate_;
  UIApplicationState state_ = UIApplicationState::active;
};

}  // namespace platform
