#pragma once

#include <memory>

#include "login-ui/screens/web/BaseWebViewProtocols.h"

namespace morvik {

// Titles and loads the web module's page and keeps its back button in step
// with the history. Holds the controller weakly; main thread only.
class BaseWebViewPresenter final : public BaseWebViewPresenterProtocol {
public:
  explicit BaseWebViewPresenter(platform::URL url) : url_(std::move(url)) {}

  void setViewController(const std::shared_ptr<BaseWebViewControllerProtocol>& viewController) {
    viewController_ = viewController;
  }
  const platform::URL& url() const { return url_; }

  // The title "Morvik ID" over the start URL's host; the request waits 60 s.
  void loadStartPage(platform::WKWebView& webView) override;
  void updateBackButton(platform::WKWebView& webView) override;
  void updateTitle(platform::WKWebView& webView) override;

private:
  void setTitle(std::optional<std::string> host);

  std::weak_ptr<BaseWebViewControllerProtocol> viewController_;
  platform::URL url_;
};

}  // namespace morvik
