#pragma once

#include "login-ui/screens/WebScenePresenter.h"
#include "platform/foundation/url/URL.h"

#include <memory>
#include <optional>
#include <utility>

namespace simulatedphone {

// The phone's in-app browser and web module, installed as the SDK's web-scene
// presenter: like the phone's browser it only keeps the URL of the page it
// was asked to show, whichever scene the SDK chose. Main thread only.
class InAppBrowser final : public morvik::WebScenePresenter {
public:
  explicit InAppBrowser(std::shared_ptr<std::optional<platform::URL>> shownURL) : shownURL_(std::move(shownURL)) {}

  void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& barTintColor) override;
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 morvik::WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<morvik::BaseWebViewControllerDelegate>& delegate) override;

private:
  std::shared_ptr<std::optional<platform::URL>> shownURL_;
};

}  // namespace simulatedphone
