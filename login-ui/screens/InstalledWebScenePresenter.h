#pragma once

#include <memory>
#include <utility>

#include "core/api/Export.h"
#include "login-ui/screens/WebScenePresenter.h"

namespace morvik {

// The presenter the SDK's own web-scene openers show pages with: it forwards
// to the presenter installed for the process, a host's own (a test records
// what would be shown), or, with none installed, to its own fallback (the
// login interface's `WebScenes`). Without either a page is not shown and a
// diagnostic names it. The installed presenter and the fallback are held
// strongly. Main thread only.
class MORVIK_EXPORT InstalledWebScenePresenter final : public WebScenePresenter {
public:
  explicit InstalledWebScenePresenter(std::shared_ptr<WebScenePresenter> fallback = nullptr)
      : fallback_(std::move(fallback)) {}

  // Nil uninstalls.
  static void install(std::shared_ptr<WebScenePresenter> presenter);

  void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& barTintColor) override;
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override;

private:
  std::shared_ptr<WebScenePresenter> target() const;

  std::shared_ptr<WebScenePresenter> fallback_;
};

}  // namespace morvik
