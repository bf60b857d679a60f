#pragma once

#include <memory>

#include "login-ui/screens/web/BaseWebViewProtocols.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Opens the web module's pages in the system's in-app browser, presented
// from the module's controller (over what it already presents, once its
// own presentation has ended) and tinted with the data source's navigation
// colour. Holds the controller weakly and its data source (the
// interactor) strongly. Main thread only.
class BaseWebViewRouter final : public BaseWebViewRouterProtocol {
public:
  void setViewController(const std::shared_ptr<platform::UIViewController>& viewController) {
    viewController_ = viewController;
  }
  void setDataSource(std::shared_ptr<BaseWebViewDataSourceProtocol> dataSource) { dataSource_ = std::move(dataSource); }

  // Nothing once the controller is gone.
  void openInSafari(const platform::URL& url) override;

private:
  std::weak_ptr<platform::UIViewController> viewController_;
  std::shared_ptr<BaseWebViewDataSourceProtocol> dataSource_;
};

}  // namespace morvik
