/*
 * Implements the choice sheet's controller. It adopts the injected root view as its own view and
 * turns each tap reported by that view into a call on its delegate. The delegate is re-read
 * through its weak reference on every tap.
 */
#include "login-ui/screens/choice/AuthChooseViewController.h"

#include <utility>

#include "platform/swift/FatalError.h"
#include "platform/uikit/UIView.h"

namespace morvik {

AuthChooseViewController::AuthChooseViewController(std::shared_ptr<AuthChooseViewProtocol> rootView,
                                                   std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                                                   std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker)
    : rootView_(std::move(rootView)),
      analyticsService_(std::move(analyticsService)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)) {}

void AuthChooseViewController::loadView() {
  // The controller stores only the protocol type. The cast recovers the UIView behind it, and a
  // failed cast stops the app rather than load a screen with no view.
  auto view = std::dynamic_pointer_cast<platform::UIView>(rootView_);
  if (!view) {
    platform::fatalError("The choice sheet's view is not a view");
  }
  setView(std::move(view));
}

void AuthChooseViewController::closeButtonTapped() {
  if (const auto listener = delegate()) {
    listener->authChooseDidClose();
  }
}

void AuthChooseViewController::continueButtonTapped() {
  const auto listener = delegate();
  // Returning here skips the analytics event as well, so a tap with no delegate is neither acted
  // on nor reported.
  if (!listener) {
    return;
  }
  listener->authChooseDidSelectApp();
  analyticsService_->sendEvent(AnalyticsEvent::authPopupClickVorn,
                               analyticsParamsMaker_->authPopupParams(LoginAuthType::morvikID));
}

void AuthChooseViewController::enterByPhoneButtonTapped() {
  const auto listener = delegate();
  if (!listener) {
    return;
  }
  // As with continue, the delegate acts first and the event follows, each with its own login type
  // for the popup parameters.
  listener->authChooseDidSelectPhone();
  analyticsService_->sendEvent(AnalyticsEvent::authPopupClickWeb,
                               analyticsParamsMaker_->authPopupParams(LoginAuthType::app2web));
}

}  // namespace morvik
