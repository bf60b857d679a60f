#pragma once

#include <memory>
#include <string>

#include "kit/state/SnackBarView.h"
#include "platform/foundation/Date.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {

// A snack bar over the bottom of a host screen: `show` slides it up from
// below the host's bottom edge, `hide` (or a swipe down over more than half
// its height) slides it away and takes it off the host. Made by
// `make<SnackBarViewController>(parent, text)`; the host holds it as a child
// while it is shown. Main thread only.
class SnackBarViewController : public platform::UIViewController {
public:
  static constexpr platform::CGFloat margin = 16;

  SnackBarViewController(const std::shared_ptr<platform::UIViewController>& parent, std::string text);

  void show();
  // On a later turn of the main queue: slides the bar below the host's
  // safe area, then takes it off the host.
  void hide();
  void panGestureWithRecognizer(platform::UIGestureRecognizer& recognizer);

  bool isSnackBarShown() const { return isSnackBarShown_; }
  const std::shared_ptr<SnackBarView>& snackBarView() const { return snackBarView_; }
  const std::shared_ptr<platform::UIPanGestureRecognizer>& panGestureRecognizer() const {
    return panGestureRecognizer_;
  }

  void loadView() override;
  void viewDidLoad() override;

private:
  // The bar's top below the host's bottom edge by the host's bottom inset.
  static platform::CGFloat hiddenConstant(const platform::UIView& host);

  std::weak_ptr<platform::UIViewController> parentController_;
  std::shared_ptr<platform::UIPanGestureRecognizer> panGestureRecognizer_;
  platform::TimeInterval transitionAnimationDuration_;
  std::shared_ptr<SnackBarView> snackBarView_;
  bool isSnackBarShown_ = false;
  // Ties the bar's top to the host's bottom edge.
  std::shared_ptr<platform::NSLayoutConstraint> snackBarBottomConstraint_;
};

}  // namespace morvik
