#pragma once

#include <memory>
#include <vector>

#include "cabinet/nativeurl/PCNativeUrlViewController.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// What the native page's interactor hands over to show.
class PCNativeUrlPresentationProtocol {
public:
  virtual ~PCNativeUrlPresentationProtocol() = default;
  virtual void presentLoading() = 0;
  virtual void presentCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) = 0;
  virtual std::shared_ptr<PCNativeUrlViewControllerProtocol> viewController() const = 0;
};

// Shows the native page's loading and its rows on its controller, held
// weakly: with the controller gone nothing is shown. Main thread only.
class PCNativeUrlPresenter final : public PCNativeUrlPresentationProtocol {
public:
  explicit PCNativeUrlPresenter(const std::shared_ptr<PCNativeUrlViewControllerProtocol>& viewController)
      : viewController_(viewController) {}

  // A spinner in the theme colour over the panel, the content hidden, and at
  // least the static height.
  void presentLoading() override;
  // The rows, with a bottom spacer on a device with a notch.
  void presentCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) override;
  std::shared_ptr<PCNativeUrlViewControllerProtocol> viewController() const override { return viewController_.lock(); }

private:
  std::weak_ptr<PCNativeUrlViewControllerProtocol> viewController_;
};

}  // namespace morvik
