#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "login-ui/screens/WebScenePresenter.h"

namespace morvik::testing {

// Keeps what a web-scene opener hands over for showing, in order: the
// in-app browser (no scene) or a scene of the web module, with its
// delegate held weakly, as the web view controller holds it; then hands it
// on to the presenter given, when there is one, to be shown for real.
class RecordingWebScenePresenter final : public WebScenePresenter {
public:
  explicit RecordingWebScenePresenter(std::shared_ptr<WebScenePresenter> next = nullptr) : next_(std::move(next)) {}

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
    if (next_) {
      next_->showInAppBrowser(url, presenter, barTintColor);
    }
  }
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override {
    shown.push_back({url.absoluteString(), presenter, scene, isSecure, color, delegate});
    if (next_) {
      next_->showScene(url, presenter, scene, isSecure, color, delegate);
    }
  }

  std::vector<Shown> shown;

private:
  std::shared_ptr<WebScenePresenter> next_;
};

}  // namespace morvik::testing
