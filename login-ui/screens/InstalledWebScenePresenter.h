#pragma once

#include <memory>

#include "core/api/Export.h"
#include "login-ui/screens/WebScenePresenter.h"

namespace morvik {

// The presenter the SDK's own web-scene openers show pages with: it forwards
// to the presenter installed for the process, the login interface's screens
// or a host's own (a test records what would be shown). With none installed
// a page is not shown and a diagnostic names it.
// Stateless; the installed presenter is held strongly. Main thread only.
class MORVIK_EXPORT InstalledWebScenePresenter final : public WebScenePresenter {
public:
  // Nil uninstalls.
  static void install(std::shared_ptr<WebScenePresenter> presenter);

  void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& barTintColor) override;
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override;
};

}  // namespace morvik
