#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "login-ui/screens/WebScenePresenter.h"

namespace morvik::testing {

// Keeps what a web-scene opener hands over for showing, in order: the
// in-app browser (no scene) or a scene of the web module, with its
// delegate held weakly, as the web view controller holds it.
class RecordingWebScenePresenter final : public WebScenePresenter {
public:
  struct Shown {
    std::string url;
    std::shared_ptr<platform::UIViewController> presenter;
    std::optional<WebSceneType> scene;
    bool isSecure = false;
    std::shared_ptr<platform::UIColor> color;
    std::weak_ptr<BaseWebViewControllerDelegate> delegate;
  };

  void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& barTintColor) override {
    shown.push_back({url.absoluteString(), presenter, std::nullopt, false, barTintColor, {}});
  }
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override {
    shown.push_back({url.absoluteString(), presenter, scene, isSecure, color, delegate});
  }

  std::vector<Shown> shown;
};

}  // namespace morvik::testing
