#pragma once

#include <memory>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "identity/scenes/AuthChooseViewControllerDelegate.h"
#include "login-ui/screens/choice/AuthChooseViewProtocol.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// What the identity core knows of the choice sheet's controller.
class AuthChooseViewControllerProtocol {
public:
  virtual ~AuthChooseViewControllerProtocol() = default;
  virtual std::shared_ptr<AuthChooseViewControllerDelegate> delegate() const = 0;
  virtual void setDelegate(const std::shared_ptr<AuthChooseViewControllerDelegate>& delegate) = 0;
};

// Shows the choice sheet's view and passes each answer on to its delegate
// (weak), then reports the two answers that leave the sheet: continue as
// "Morvik ID Auth Popup Click Vorn" with the popup parameters of
// "morvikID", log in by phone as "Morvik ID Auth Popup Click Web" with
// those of "app2web". Closing reports nothing here (whoever shows the sheet
// reports its closing). With the delegate gone a tap does nothing at all.
// Holds its view strongly. Made with platform::make; main thread only.
class AuthChooseViewController final : public platform::UIViewController,
                                       public AuthChooseViewControllerProtocol,
                                       public AuthChooseViewDelegate {
public:
  // Every argument is required; the view must be a UIView.
  AuthChooseViewController(std::shared_ptr<AuthChooseViewProtocol> rootView,
                           std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                           std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker);

  std::shared_ptr<AuthChooseViewControllerDelegate> delegate() const override { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<AuthChooseViewControllerDelegate>& delegate) override { delegate_ = delegate; }
  const std::shared_ptr<AuthChooseViewProtocol>& rootView() const { return rootView_; }

  // The view is the root view, nothing more.
  void loadView() override;

  void closeButtonTapped() override;
  void continueButtonTapped() override;
  void enterByPhoneButtonTapped() override;

private:
  std::shared_ptr<AuthChooseViewProtocol> rootView_;
  std::weak_ptr<AuthChooseViewControllerDelegate> delegate_;
  std::shared_ptr<AnalyticsServiceProtocol> analyticsService_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
};

}  // namespace morvik
