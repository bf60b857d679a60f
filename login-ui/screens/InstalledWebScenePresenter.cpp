/*
 * Sends each page either to a presenter slot shared by the whole process or, when that slot is
 * empty, to this instance's fallback. If neither exists, it logs a diagnostic naming the URL.
 * `install` writes the slot, and every instance reads it through `target` on each call, so
 * installing or uninstalling affects the next page that any instance shows, including instances
 * made earlier.
 */
#include "login-ui/screens/InstalledWebScenePresenter.h"

#include <utility>

#include "core/logging/Diagnostics.h"

namespace morvik {
namespace {

// Leaked on purpose, like the settings store's values.
std::shared_ptr<WebScenePresenter>& installed() {
  static auto* presenter = new std::shared_ptr<WebScenePresenter>();
  return *presenter;
}

void reportNotShown(const platform::URL& url) {
  diagnostic("🆔🌐❗️ No web-scene presenter is installed; not shown: " + url.absoluteString());
}

}  // namespace

std::shared_ptr<WebScenePresenter> InstalledWebScenePresenter::target() const {
  // The slot is copied into a local that shares ownership, so the presenter stays alive through
  // the forwarded call even if it is replaced meanwhile.
  const std::shared_ptr<WebScenePresenter> host = installed();
  // An installed presenter takes precedence over the fallback; when both are nil the result is nil
  // and the caller reports the page.
  return host ? host : fallback_;
}

void InstalledWebScenePresenter::install(std::shared_ptr<WebScenePresenter> presenter) {
  installed() = std::move(presenter);
}

void InstalledWebScenePresenter::showInAppBrowser(const platform::URL& url,
                                                  const std::shared_ptr<platform::UIViewController>& presenter,
                                                  const std::shared_ptr<platform::UIColor>& barTintColor) {
  if (const std::shared_ptr<WebScenePresenter> target = this->target()) {
    target->showInAppBrowser(url, presenter, barTintColor);
  } else {
    reportNotShown(url);
  }
}

void InstalledWebScenePresenter::showScene(const platform::URL& url,
                                           const std::shared_ptr<platform::UIViewController>& presenter,
                                           WebSceneType scene, bool isSecure,
                                           const std::shared_ptr<platform::UIColor>& color,
                                           const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) {
  if (const std::shared_ptr<WebScenePresenter> target = this->target()) {
    target->showScene(url, presenter, scene, isSecure, color, delegate);
  } else {
    reportNotShown(url);
  }
}

}  // namespace morvik
