#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace platform {

class UIWindow;

// Runs the presentations and dismissals of one window, one at a time.
//
// A transition goes through these steps: the controllers it needs are asked
// for (presentation controller for the custom style, animator and
// interaction controller when animated); the controllers are linked and a
// "UITransitionView" container is put on top of the window (presenting);
// will-begin; when not animated the views are placed (the presented view
// into the container at its frame, or out of it) and the coordinator's
// alongside blocks run; the container lays out;
// appearance "will" of the presented controller (and of the presenter when
// the style takes its view away); the animation starts: the interaction
// controller's interactive start, else the animator's `animateTransition`,
// and the coordinator's alongside blocks with it. A non-animated transition
// completes at once, its appearance calls following did-end. When the
// context is completed: did-end, the views and links that the outcome no
// longer needs go (the container and presented view after a dismissal or a
// cancelled presentation, the presenter's view after a full-screen
// presentation), the coordinator's completions, appearance "did" (or, for a
// cancelled transition, the way back), and on a later turn of the main loop
// the caller's completion unless cancelled.
//
// While a transition runs the engine refuses new ones (callers check
// `isTransitioning`). An interactive transition that nobody drives stays
// where it is. Held by its window (an associated object); a transition
// holds what it moves until it ends. Main thread only.
class PresentationTransitionEngine : public std::enable_shared_from_this<PresentationTransitionEngine> {
public:
  explicit PresentationTransitionEngine(const std::shared_ptr<UIWindow>& window) : window_(window) {}

  // The window's engine, made on first use.
  static std::shared_ptr<PresentationTransitionEngine> of(UIWindow& window);
  // The engine that ran the presentation; nil once its window is gone.
  static std::shared_ptr<PresentationTransitionEngine> of(const UIPresentationController& presentation);

  bool isTransitioning() const { return current_ != nullptr; }

  // `presenter` presents `presented` (asked for by `source`); the caller checked the rules.
  void present(const std::shared_ptr<UIViewController>& presenter, const std::shared_ptr<UIViewController>& presented,
               const std::shared_ptr<UIViewController>& source, bool animated, UIViewController::Completion completion);
  // `presenter` dismisses what it presents, the controllers presented above that first.
  void dismiss(const std::shared_ptr<UIViewController>& presenter, bool animated,
               UIViewController::Completion completion);

private:
  struct Transition;

  void dismissOne(const std::shared_ptr<UIViewController>& presenter, bool animated,
                  UIViewController::Completion completion, bool presenterReappears);
  void run(const std::shared_ptr<Transition>& transition);
  void finish(const std::shared_ptr<Transition>& transition, bool didComplete);
  void startAnimation(Transition& transition);
  // Puts the views where a non-animated transition leaves them.
  static void placeViews(const Transition& transition);
  // The presenter's view, for a style that takes it away: where it lives
  // now is remembered; it is taken away; it is put back where it lived
  // (wherever an animator moved it meanwhile), at the size its superview
  // has come to.
  static void rememberPresenterViewHome(const Transition& transition);
  static void takePresenterViewAway(const Transition& transition);
  static void bringPresenterViewHome(const Transition& transition);
  static void settleAppearance(Transition& transition, bool didComplete);

  std::weak_ptr<UIWindow> window_;
  std::shared_ptr<Transition> current_;
};

}  // namespace platform
