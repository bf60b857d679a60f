#pragma once

#include <memory>

#include "kit/sheet/SheetTransitionProtocol.h"
#include "platform/uikit/controllers/UIPresentationController.h"
#include "platform/uikit/scroll/UIScrollViewDelegate.h"

namespace platform {
class UIColor;
class UIGestureRecognizer;
class UIPanGestureRecognizer;
class UIScrollView;
}  // namespace platform

namespace morvik {

// Places a presented controller as a bottom sheet: as tall as its content
// (the safe area's height at most, the whole of it for content that has no
// height), plus the bottom inset, flush with the container's bottom edge,
// its top corners rounded, a grab handle at its top and a dimmed
// background behind it. A tap on the background dismisses it; a downward
// drag on the sheet, or on a scroll view inside it that is at its top,
// dismisses it interactively: the sheet follows the finger and, on the
// lift, goes past three tenths or springs back.
//
// Made by SheetTransitioningDelegate for one presentation; it is the
// scroll view's delegate while it tracks one. Main thread only; made with
// platform::make.
class SheetPresentationViewController final : public platform::UIPresentationController,
                                              public platform::UIScrollViewDelegate {
public:
  // A released drag dismisses only past this fraction.
  static constexpr platform::CGFloat dismissThreshold = 0.3;
  static constexpr platform::CGFloat cornerRadius = 24.0;
  static constexpr platform::CGSize handleSize{40, 4};
  static constexpr platform::CGFloat handleTop = 8.0;

  SheetPresentationViewController(const std::shared_ptr<platform::UIViewController>& presentedViewController,
                                  const std::shared_ptr<platform::UIViewController>& presentingViewController,
                                  std::shared_ptr<SheetTransitionProtocol> transition);

  platform::CGRect frameOfPresentedViewInContainerView() const override;
  void presentationTransitionWillBegin() override;
  void dismissalTransitionWillBegin() override;
  void containerViewDidLayoutSubviews() override;

  void scrollViewWillBeginDragging(platform::UIScrollView& scrollView) override;
  void scrollViewDidScroll(platform::UIScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::UIScrollView& scrollView, bool willDecelerate) override;

  // Made on first use.
  const std::shared_ptr<platform::UIPanGestureRecognizer>& panGesture();
  const std::shared_ptr<platform::UIView>& backgroundView();
  const std::shared_ptr<platform::UIView>& handleView() const { return handleView_; }

protected:
  void didInit() override;

private:
  // Joins the running transition: the sheet's corners and the background's dimming.
  void animateAlongsideTransition(platform::CGFloat sheetCornerRadius, std::shared_ptr<platform::UIColor> dimming);
  void tappedBackgroundView();
  void pannedPresentedView(platform::UIGestureRecognizer& recognizer);
  // Starts a dismissal that waits for the finger.
  void beginInteractiveDismissal();
  // Moves the dismissal to where a drag of `translation` points down puts it.
  void followDrag(platform::CGFloat translation, const platform::UIView& presentedView);
  // The finger lifted: finish past the threshold, else spring back.
  void settle();
  // Whether the presented view's first direct scroll view scrolls its content.
  bool trackScrollViewIfScrolling(platform::UIView& presentedView);

  std::shared_ptr<SheetTransitionProtocol> transition_;
  std::shared_ptr<platform::UIPanGestureRecognizer> panGesture_;
  std::shared_ptr<platform::UIView> backgroundView_;
  std::shared_ptr<platform::UIView> handleView_;
};

}  // namespace morvik
