/*
 * Runs modal presentations and dismissals for one window. present and dismissOne each build a
 * Transition from the presentation controller, animator and interactor. run opens a
 * TransitionContext whose completion calls back into finish, and drives the presentation
 * controller's will-begin hooks. An unanimated transition completes within run. An animated one
 * hands its context to the interactor or animator and ends whenever the context reports
 * completion. Only the transition in current_ is honoured. finish either keeps the presentation,
 * taking the presenter's view out of its superview, or undoes it, restoring that view and tearing
 * down the container and links. After that it settles appearance callbacks and posts the
 * completion.
 */
#include "platform/uikit/controllers/PresentationTransitionEngine.h"

#include <algorithm>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/CoverVerticalTransition.h"
#include "platform/uikit/controllers/SystemPresentationControllers.h"
#include "platform/uikit/controllers/TransitionContext.h"
#include "platform/uikit/controllers/UITransitionView.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "platform/uikit/layout/AutoresizingShares.h"

namespace platform {
namespace {

// Only the variable's address is used, as the associated-object key.
const char engineKey = 0;

// The context styles are treated as their full-screen counterparts. Automatic, none, form sheet
// and popover all become a page sheet.
UIModalPresentationStyle resolvedStyle(UIModalPresentationStyle style) {
  switch (style) {
    case UIModalPresentationStyle::fullScreen:
    case UIModalPresentationStyle::currentContext:
      return UIModalPresentationStyle::fullScreen;
    case UIModalPresentationStyle::overFullScreen:
    case UIModalPresentationStyle::overCurrentContext:
      return UIModalPresentationStyle::overFullScreen;
    case UIModalPresentationStyle::custom:
      return UIModalPresentationStyle::custom;
    case UIModalPresentationStyle::automatic:
    case UIModalPresentationStyle::none:
    case UIModalPresentationStyle::pageSheet:
    case UIModalPresentationStyle::formSheet:
    case UIModalPresentationStyle::popover:
      break;
  }
  return UIModalPresentationStyle::pageSheet;
}

std::shared_ptr<UIPresentationController> systemPresentationController(
    UIModalPresentationStyle style, const std::shared_ptr<UIViewController>& presented,
    const std::shared_ptr<UIViewController>& presenter) {
  switch (style) {
    case UIModalPresentationStyle::fullScreen:
      return make<FullScreenPresentationController>(presented, presenter, true);
    case UIModalPresentationStyle::overFullScreen:
      return make<FullScreenPresentationController>(presented, presenter, false);
    case UIModalPresentationStyle::pageSheet:
      return make<PageSheetPresentationController>(presented, presenter);
    // Custom, reached when the delegate gave no controller, gets a plain UIPresentationController.
    default:
      return make<UIPresentationController>(presented, presenter);
  }
}

// The completion runs on a later turn of the main loop, never inside the finishing call. A null
// completion is dropped.
void postCompletion(UIViewController::Completion completion) {
  if (completion) {
    MainLoop::shared().post(std::move(completion), "UIViewController transition completion",
                            std::source_location::current());
  }
}

}  // namespace

struct PresentationTransitionEngine::Transition {
  bool presenting = true;
  bool animated = false;
  // The presenter's appearance changes with the transition (its view goes or comes back).
  bool presenterAppearanceChanges = false;
  // Records whether run has already sent the animated begin calls, so settleAppearance does not
  // send them twice.
  bool appearanceBegan = false;
  std::shared_ptr<UIViewController> presenter;
  std::shared_ptr<UIViewController> presented;
  std::shared_ptr<UIPresentationController> presentationController;
  std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
  std::shared_ptr<UIViewControllerInteractiveTransitioning> interactor;
  std::shared_ptr<TransitionContext> context;
  std::shared_ptr<UIViewControllerTransitionCoordinator> coordinator;
  UIViewController::Completion completion;
};

// Creates the window's engine once, lazily, and keeps it as an associated object of the window.
std::shared_ptr<PresentationTransitionEngine> PresentationTransitionEngine::of(UIWindow& window) {
  auto engine = window.associatedObject<std::shared_ptr<PresentationTransitionEngine>>(&engineKey);
  if (!engine) {
    engine = std::make_shared<PresentationTransitionEngine>(sharedFrom(&window));
    window.setAssociatedObject(&engineKey, engine);
  }
  return engine;
}

std::shared_ptr<PresentationTransitionEngine> PresentationTransitionEngine::of(
    const UIPresentationController& presentation) {
  return presentation.engine_.lock();
}

void PresentationTransitionEngine::present(const std::shared_ptr<UIViewController>& presenter,
                                           const std::shared_ptr<UIViewController>& presented,
                                           const std::shared_ptr<UIViewController>& source, bool animated,
                                           UIViewController::Completion completion) {
  const auto window = window_.lock();
  // When the window is gone, nothing happens and the completion never runs.
  if (!window) {
    return;
  }
  const auto style = resolvedStyle(presented->modalPresentationStyle());
  const auto delegate = presented->transitioningDelegate();
  auto transition = std::make_shared<Transition>();
  transition->presenting = true;
  transition->animated = animated;
  transition->presenter = presenter;
  transition->presented = presented;
  transition->completion = std::move(completion);

  // Only the custom style asks the delegate for a controller. Any style falls back to a system
  // controller when none is given.
  if (style == UIModalPresentationStyle::custom && delegate) {
    transition->presentationController = delegate->presentationController(presented, presenter, source);
  }
  if (!transition->presentationController) {
    transition->presentationController = systemPresentationController(style, presented, presenter);
  }
  // Animators and interactors are looked up only for animated transitions. Without one from the
  // delegate, the rise from below is used, and an interactor is asked for only when there is a
  // delegate.
  if (animated) {
    if (delegate) {
      transition->animator = delegate->animationControllerForPresented(presented, presenter, source);
    }
    if (!transition->animator) {
      transition->animator = std::make_shared<CoverVerticalTransition>(true);
    }
    if (delegate) {
      transition->interactor = delegate->interactionControllerForPresentation(transition->animator);
    }
  }
  const auto& controller = transition->presentationController;
  controller->presentationStyle_ = style;
  controller->engine_ = weak_from_this();
  // The presenter's appearance changes only when its view will be taken out for the presentation.
  transition->presenterAppearanceChanges = controller->shouldRemovePresentersView();

  presenter->presented_ = presented;
  presented->presenting_ = presenter;
  presented->presentationController_ = controller;
  // Runs before any view moves, so it captures the presenter view's original superview and index.
  rememberPresenterViewHome(*transition);

  // The container covers the window and follows its size. It is added on top of the window's other
  // subviews.
  auto container = make<UITransitionView>(window->bounds());
  container->setAutoresizingMask(UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight());
  container->presentationController_ = controller;
  controller->containerView_ = container;
  window->addSubview(container);

  run(transition);
}

void PresentationTransitionEngine::dismiss(const std::shared_ptr<UIViewController>& presenter, bool animated,
                                           UIViewController::Completion completion) {
  // The controllers presented above the one that goes leave first, at once,
  // their presenters staying out of sight since they leave too.
  std::vector<std::shared_ptr<UIViewController>> above;
  // Collects every controller above the presented one, nearest first. With A presenting B, B
  // presenting C, and C presenting D, dismissing from A collects C and D.
  for (auto each = presenter->presented_->presented_; each; each = each->presented_) {
    above.push_back(each);
  }
  // Dismisses from the top down, without animation or completion, and the presenters do not
  // reappear. In the example, C's dismissal of D comes first, then B's of C, and last A's own
  // dismissal, which is animated as asked.
  for (auto each = above.rbegin(); each != above.rend(); ++each) {
    dismissOne((*each)->presenting_.lock(), false, nullptr, false);
  }
  dismissOne(presenter, animated, std::move(completion), true);
}

void PresentationTransitionEngine::dismissOne(const std::shared_ptr<UIViewController>& presenter, bool animated,
                                              UIViewController::Completion completion, bool presenterReappears) {
  auto transition = std::make_shared<Transition>();
  transition->presenting = false;
  transition->animated = animated;
  transition->presenter = presenter;
  // The presenter must have a presented controller. Its presentation controller from the
  // presentation is reused.
  transition->presented = presenter->presented_;
  transition->presentationController = transition->presented->presentationController_;
  transition->completion = std::move(completion);
  const auto& controller = transition->presentationController;
  // A presenter that stays hidden behind a further dismissal gets no appearance calls.
  transition->presenterAppearanceChanges = controller->shouldRemovePresentersView() && presenterReappears;

  const auto delegate = transition->presented->transitioningDelegate();
  if (animated) {
    if (delegate) {
      transition->animator = delegate->animationControllerForDismissed(transition->presented);
    }
    if (!transition->animator) {
      transition->animator = std::make_shared<CoverVerticalTransition>(false);
    }
    if (delegate) {
      transition->interactor = delegate->interactionControllerForDismissal(transition->animator);
    }
  }
  run(transition);
}

void PresentationTransitionEngine::run(const std::shared_ptr<Transition>& transition) {
  // A new transition replaces any current one, and the earlier one's completion is then ignored by
  // finish.
  current_ = transition;
  Transition& t = *transition;
  t.context = std::make_shared<TransitionContext>(
      TransitionContext::Sides{t.presenting, t.animated, t.presenter, t.presented, t.presentationController,
                               t.animator},
      [engine = weak_from_this(), weakTransition = std::weak_ptr<Transition>(transition)](bool didComplete) {
        const auto self = engine.lock();
        const auto running = weakTransition.lock();
        if (self && running) {
          self->finish(running, didComplete);
        }
      });
  t.coordinator = make<UIViewControllerTransitionCoordinator>(t.context);
  // Both controllers share the coordinator while the transition lasts, and the counter tells them
  // a transition drives their appearance. finish undoes both.
  for (const auto& each : {t.presenter, t.presented}) {
    each->transitionCoordinator_ = t.coordinator;
    ++each->transitionsDrivingAppearance_;
  }

  auto& controller = *t.presentationController;
  if (t.presenting) {
    controller.presentationTransitionWillBegin();
  } else {
    // The presenter's view is put back beneath the container before the dismissal hooks run, so
    // the motion uncovers it.
    bringPresenterViewHome(t);  // beneath, for the dismissal to uncover it
    controller.dismissalTransitionWillBegin();
  }
  if (!t.animated) {
    // Without animation, the views are placed at once, and the coordinator runs its blocks with no
    // animator.
    placeViews(t);
    t.coordinator->startAnimations(nullptr);
  }
  if (const auto& container = controller.containerView()) {
    // Lays out the container now, so animators start from its settled layout.
    container->setNeedsLayout();
    container->layoutIfNeeded();
  }
  if (!t.animated) {
    // Completes synchronously, so finish has already run when present or dismiss returns.
    t.context->completeTransition(true);
    return;
  }
  t.appearanceBegan = true;
  // The appearance begins before the animation starts, with animated true. The presenter gets the
  // opposite direction.
  t.presented->beginAppearanceTransition(t.presenting, true);
  if (t.presenterAppearanceChanges) {
    t.presenter->beginAppearanceTransition(!t.presenting, true);
  }
  startAnimation(t);
}

void PresentationTransitionEngine::startAnimation(Transition& t) {
  const auto context = t.context;
  if (t.interactor) {
    context->setInteractive(t.interactor->wantsInteractiveStart());
    t.interactor->startInteractiveTransition(context);
  } else {
    t.animator->animateTransition(context);
  }
  // The animator or interactor may complete the context during the call. In that case no alongside
  // animations are started.
  if (context->hasCompleted()) {
    return;
  }
  if (const auto animator = t.animator->interruptibleAnimator(context)) {
    // With an interruptible animator, alongside blocks join its animations. Otherwise they run as
    // UIView animations over the transition's duration.
    t.coordinator->startAnimations([animator](const std::function<void()>& block) { animator->addAnimations(block); });
  } else {
    const TimeInterval duration = t.animator->transitionDuration(context);
    t.coordinator->startAnimations(
        [duration](const std::function<void()>& block) { UIView::animate(duration, block); });
  }
}

void PresentationTransitionEngine::placeViews(const Transition& t) {
  const auto& controller = *t.presentationController;
  const auto view = controller.presentedView();
  const auto& container = controller.containerView();
  if (!view || !container) {
    return;
  }
  // Used only for unanimated transitions: presenting adds the view at the controller's frame, and
  // dismissing removes it if it is still inside the container.
  if (t.presenting && !view->isDescendant(*container)) {
    container->addSubview(view);
    view->setFrame(controller.frameOfPresentedViewInContainerView());
  } else if (!t.presenting && view->isDescendant(*container)) {
    view->removeFromSuperview();
  }
}

void PresentationTransitionEngine::rememberPresenterViewHome(const Transition& t) {
  auto& controller = *t.presentationController;
  const auto view = t.presenter->viewIfLoaded();
  const auto home = view ? view->superview() : nullptr;
  // A home is remembered only when the controller removes the presenter's view and that view has a
  // superview.
  if (!controller.shouldRemovePresentersView() || !home) {
    return;
  }
  const auto& siblings = home->subviews();
  controller.presenterViewHome_ = home;
  // Stores the view's position among its siblings, so it can be reinserted at the same depth.
  controller.presenterViewIndex_ =
      static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), view) - siblings.begin());
}

void PresentationTransitionEngine::takePresenterViewAway(const Transition& t) {
  auto& controller = *t.presentationController;
  const auto home = controller.presenterViewHome_.lock();
  const auto view = t.presenter->viewIfLoaded();
  if (!home || !view) {
    return;
  }
  // Records the home's size now. bringPresenterViewHome autoresizes from it if the home changes
  // size while the view is out.
  controller.presenterViewHomeSize_ = home->bounds().size;
  // When an animator moved the view elsewhere, its frame is first converted into the home's
  // coordinates, so its placement is kept.
  if (view->superview() != home) {  // an animator moved it: its frame is kept in the home's terms
    view->setFrame(home->convertFrom(view->frame(), view->superview().get()));
  }
  view->removeFromSuperview();
}

void PresentationTransitionEngine::bringPresenterViewHome(const Transition& t) {
  const auto& controller = *t.presentationController;
  const auto home = controller.presenterViewHome_.lock();
  const auto view = t.presenter->viewIfLoaded();
  // Does nothing when there is no home, no loaded view, or the view is already there.
  if (!home || !view || view->superview() == home) {
    return;
  }
  CGRect frame = view->frame();
  if (const auto superview = view->superview()) {
    frame = home->convertFrom(frame, superview.get());
  } else {
    // A view without a superview is resized by its mask for the change in home size. A home that
    // went from 390 to 844 points wide while the view was out is one case.
    frame = autoresizedFrame(frame, view->autoresizingMask(), controller.presenterViewHomeSize_, home->bounds().size);
  }
  // Reinserts the view at its old index, which puts it beneath the container added later.
  home->insertSubview(view, static_cast<std::ptrdiff_t>(controller.presenterViewIndex_));
  view->setFrame(frame);
}

void PresentationTransitionEngine::finish(const std::shared_ptr<Transition>& transition, bool didComplete) {
  // Completions from a transition that is no longer current are ignored.
  if (current_ != transition) {
    return;
  }
  // Keeps the engine alive while finish tears down the objects that may hold its last reference.
  const auto self = shared_from_this();
  Transition& t = *transition;
  auto& controller = *t.presentationController;
  // What the outcome keeps: a presentation that completed, or a dismissal that did not.
  const bool staysPresented = t.presenting == didComplete;

  if (t.presenting) {
    controller.presentationTransitionDidEnd(didComplete);
  } else {
    controller.dismissalTransitionDidEnd(didComplete);
  }
  if (staysPresented) {
    takePresenterViewAway(t);
  } else {
    // Undoing the presentation restores the presenter's view, removes the presented view and the
    // container, and clears every link between the controllers.
    bringPresenterViewHome(t);
    controller.presenterViewHome_.reset();
    if (const auto& container = controller.containerView()) {
      if (const auto view = controller.presentedView(); view && view->isDescendant(*container)) {
        view->removeFromSuperview();
      }
      container->removeFromSuperview();
    }
    controller.containerView_.reset();
    t.presenter->presented_.reset();
    t.presented->presenting_.reset();
    t.presented->presentationController_.reset();
  }
  t.coordinator->finish();
  if (t.animator) {
    t.animator->animationEnded(didComplete);
  }
  for (const auto& each : {t.presenter, t.presented}) {
    each->transitionCoordinator_.reset();
  }
  // current_ is cleared before the appearance callbacks, so anything they start is not seen as
  // this transition.
  current_.reset();

  settleAppearance(t, didComplete);
  for (const auto& each : {t.presenter, t.presented}) {
    --each->transitionsDrivingAppearance_;
  }
  // A cancelled transition drops its completion.
  if (didComplete) {
    postCompletion(std::move(t.completion));
  }
}

void PresentationTransitionEngine::settleAppearance(Transition& t, bool didComplete) {
  const bool presentedAppears = t.presenting == didComplete;
  // An unanimated transition never began its appearance, so it begins it here, with animated
  // false.
  if (!t.appearanceBegan) {
    t.presented->beginAppearanceTransition(t.presenting, t.animated);
    if (t.presenterAppearanceChanges) {
      t.presenter->beginAppearanceTransition(!t.presenting, t.animated);
    }
  }
  // On cancellation, each controller begins the opposite transition before it ends. A cancelled
  // presentation has the presented controller begin appearing, then begin disappearing, then end.
  if (!didComplete) {  // the way back
    t.presented->beginAppearanceTransition(presentedAppears, t.animated);
    if (t.presenterAppearanceChanges) {
      t.presenter->beginAppearanceTransition(!presentedAppears, t.animated);
    }
  }
  // Every path ends with endAppearanceTransition, for the presenter only when its appearance
  // changes.
  t.presented->endAppearanceTransition();
  if (t.presenterAppearanceChanges) {
    t.presenter->endAppearanceTransition();
  }
}

}  // namespace platform
