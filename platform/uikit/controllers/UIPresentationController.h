#pragma once

#include <cstddef>
#include <memory>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/controllers/UIModalPresentationStyle.h"

namespace platform {

class PresentationTransitionEngine;
class UIView;
class UIViewController;

// Places a presented controller's view in the container view of its
// presentation and hears of each step: the transitions' will-begin and
// did-end, and the container's layout (its layoutSubviews is framed by the
// two container calls). Subclasses override what they need; the base puts
// the presented view over the whole container and leaves the presenter's
// view in place.
//
// Made for one presentation (by the transitioning delegate for the custom
// style, by the platform otherwise) and kept by the presented controller
// until its dismissal ended. It refers to both controllers weakly; the
// container view exists from the presentation's start. Main thread only.
class MORVIK_PLATFORM_EXPORT UIPresentationController : public NSObject {
public:
  UIPresentationController(const std::shared_ptr<UIViewController>& presentedViewController,
                           const std::shared_ptr<UIViewController>& presentingViewController);

  std::shared_ptr<UIViewController> presentedViewController() const { return presented_.lock(); }
  std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
  // The presentation's "UITransitionView"; nil before the presentation starts.
  const std::shared_ptr<UIView>& containerView() const { return containerView_; }
  UIModalPresentationStyle presentationStyle() const { return presentationStyle_; }

  // The view the transition moves: the presented controller's view.
  virtual std::shared_ptr<UIView> presentedView() const;
  // Where the presented view ends up, in the container: its bounds.
  virtual CGRect frameOfPresentedViewInContainerView() const;
  // Whether the presenter's view leaves the window once the presentation completed.
  virtual bool shouldRemovePresentersView() const { return false; }

  virtual void presentationTransitionWillBegin() {}
  virtual void presentationTransitionDidEnd(bool /*completed*/) {}
  virtual void dismissalTransitionWillBegin() {}
  virtual void dismissalTransitionDidEnd(bool /*completed*/) {}
  virtual void containerViewWillLayoutSubviews() {}
  virtual void containerViewDidLayoutSubviews() {}

private:
  friend class PresentationTransitionEngine;

  std::weak_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  std::shared_ptr<UIView> containerView_;
  UIModalPresentationStyle presentationStyle_ = UIModalPresentationStyle::custom;
  // The engine of the window the presentation runs in.
  std::weak_ptr<PresentationTransitionEngine> engine_;
  // Where the presenter's view lived before a presentation that takes it
  // away, and its superview's size when it left; it goes back there.
  std::weak_ptr<UIView> presenterViewHome_;
  std::size_t presenterViewIndex_ = 0;
  CGSize presenterViewHomeSize_;
};

}  // namespace platform
