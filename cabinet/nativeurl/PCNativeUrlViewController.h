#pragma once

#include <memory>
#include <vector>

#include "cabinet/nativeurl/PCNativeUrlView.h"
#include "cabinet/routing/PersonalCabinetRouterProtocol.h"
#include "panel/controller/SheetPanelController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

class PCNativeUrlInteractor;

struct PCNativeUrlModels {
  // The page's rows, in order; the controller holds them.
  struct ViewModel {
    std::vector<std::shared_ptr<platform::UITableViewCell>> cells;
  };
};

// What the native page's presenter and interactor ask of its controller.
class PCNativeUrlViewControllerProtocol {
public:
  virtual ~PCNativeUrlViewControllerProtocol() = default;
  // Measures the rows again, lets the table scroll only when they do not
  // fit, and lets the page take its content's height.
  virtual void reloadTable() = 0;
  // On the next main-queue turn, animated: whether the page keeps at least
  // its static height; the panel then follows.
  virtual void setStaticHeight(bool active) = 0;
  virtual void setContentHidden(bool hidden) = 0;
  virtual void setCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) = 0;
  // The panel the page shows in; nil once it is gone.
  virtual std::shared_ptr<SheetPanelController> fpc() const = 0;
  virtual std::shared_ptr<PersonalCabinetRouterProtocol> router() const = 0;
};

// The native page's controller: its view is a PCNativeUrlView whose table
// shows the view model's cells. Loading starts when the view loads; when it
// disappears the page reports its close. Holds its interactor, router and
// cells; the panel weakly. Make it with platform::make; main thread only.
class PCNativeUrlViewController final : public platform::UIViewController,
                                        public PCNativeUrlViewControllerProtocol,
                                        public PCNativeUrlViewDelegate {
public:
  explicit PCNativeUrlViewController(const std::shared_ptr<SheetPanelController>& fpc) : fpc_(fpc) {}

  void setInteractor(std::shared_ptr<PCNativeUrlInteractor> interactor) { interactor_ = std::move(interactor); }
  const std::shared_ptr<PCNativeUrlInteractor>& interactor() const { return interactor_; }
  void setRouter(std::shared_ptr<PersonalCabinetRouterProtocol> router) { router_ = std::move(router); }
  std::shared_ptr<PersonalCabinetRouterProtocol> router() const override { return router_; }
  std::shared_ptr<SheetPanelController> fpc() const override { return fpc_.lock(); }
  const std::shared_ptr<PCNativeUrlView>& contentView();
  const PCNativeUrlModels::ViewModel& viewModel() const { return viewModel_; }

  void reloadTable() override;
  void setStaticHeight(bool active) override;
  void setContentHidden(bool hidden) override;
  void setCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) override;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  int numberOfRowsInSection(platform::UITableView& tableView, int section) override;
  std::shared_ptr<platform::UITableViewCell> cellForRowAt(platform::UITableView& tableView,
                                                          platform::IndexPath indexPath) override;

private:
  std::shared_ptr<PCNativeUrlInteractor> interactor_;
  std::shared_ptr<PersonalCabinetRouterProtocol> router_;
  std::shared_ptr<PCNativeUrlView> contentView_;
  std::weak_ptr<SheetPanelController> fpc_;
  PCNativeUrlModels::ViewModel viewModel_;
};

}  // namespace morvik
