#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/url/URL.h"

namespace platform {

class UIWindowScene;

// Keys of the options passed with a URL opened outside the application.
using UIApplicationOpenExternalURLOptionsKey = std::string;
using UIApplicationOpenExternalURLOptions = std::map<UIApplicationOpenExternalURLOptionsKey, std::string>;

// The host application: opens URLs outside it and answers whether a URL
// scheme can be opened. On this platform the other "installed" applications
// are handlers that the host (a test, the demo) registers by URL scheme; an
// http(s) URL goes to whatever handles "https" or "http", as a browser would.
// It also holds the scenes the host connected, as the system connects them
// on a device. Thread-safe registries; `open` completes on the main queue.
class UIApplication {
public:
  // Takes a URL opened for it; answers whether it accepted the URL.
  using URLHandler = std::function<bool(const URL&)>;

  static const std::shared_ptr<UIApplication>& shared();

  // Installs (or replaces) the application that handles a scheme. Schemes
  // compare without regard to case, as the platform's do.
  void installApplication(std::string_view scheme, URLHandler handler);
  void uninstallApplication(std::string_view scheme);
  void uninstallAllApplications();

  // Whether an installed application handles the URL's scheme.
  bool canOpenURL(const URL& url) const;

  // Hands the URL to the application of its scheme, later, on the main queue;
  // the completion, if any, then learns whether an application took it.
  void open(const URL& url, const UIApplicationOpenExternalURLOptions& options,
            std::function<void(bool success)> completion);

  // The connected scenes, in the order they connected.
  std::vector<std::shared_ptr<UIWindowScene>> connectedScenes() const;
  // Connecting a connected scene, or disconnecting an unknown one, does nothing.
  void connectScene(const std::shared_ptr<UIWindowScene>& scene);
  void disconnectScene(const std::shared_ptr<UIWindowScene>& scene);

  // Posted when the application is about to come back to the foreground.
  static constexpr std::string_view willEnterForegroundNotification =
      "UIApplicationWillEnterForegroundNotification";

private:
  URLHandler handlerFor(const URL& url) const;

  mutable std::mutex mutex_;
  std::map<std::string, URLHandler> applications_;
  std::vector<std::shared_ptr<UIWindowScene>> connectedScenes_;
};

}  // namespace platform
