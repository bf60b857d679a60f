/*
 * Checks how touch calls travel up the responder chain, from a view through its superviews to the
 * controller that owns the root view and then the window. It also checks how a touch converts its
 * location into any view of its window. The views and the controller append each call to one
 * shared log. A view built to keep its touches does not call the base method, so the chain stops
 * at it.
 */
#include "platform/uikit/UIResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/touches/UIEvent.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// A view that notes each touch call and, unless it keeps them, lets the chain go on.
class NotingView : public UIView {
public:
  // The log is held by reference, so it must outlive the view.
  NotingView(std::string name, Log& log, bool keeps) : name_(std::move(name)), log_(log), keeps_(keeps) {}
  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override {
    log_.push_back(name_ + ".began");
    if (!keeps_) {
      // Calling the base forwards the touches to the next responder; skipping it is how a view
      // keeps them.
      UIView::touchesBegan(touches, event);
    }
  }
  void touchesEnded(const UITouchSet& touches, const UIEvent* event) override {
    log_.push_back(name_ + ".ended");
    if (!keeps_) {
      UIView::touchesEnded(touches, event);
    }
  }

private:
  std::string name_;
  Log& log_;
  bool keeps_;
};

class NotingController : public UIViewController {
public:
  explicit NotingController(Log& log) : log_(log) {}
  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override {
    log_.push_back("controller.began");
    // The base call passes the touches on to the controller's next responder, the window, which
    // logs nothing.
    UIViewController::touchesBegan(touches, event);
  }

private:
  Log& log_;
};

// window ─ controller's root view ─ middle ─ leaf
struct Chain {
  // Declared first, so it is built before and destroyed after the views and controller that refer
  // to it.
  Log log;
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 300, 300});
  std::shared_ptr<NotingController> controller = make<NotingController>(log);
  std::shared_ptr<UIView> middle;
  std::shared_ptr<UIView> leaf;

  // The root view is set before the controller becomes the window's root, and middle is added
  // before leaf, so the leaf's chain runs leaf, middle, root, controller, window.
  explicit Chain(bool middleKeeps) {
    controller->setView(make<NotingView>("root", log, false));
    window->setRootViewController(controller);
    middle = make<NotingView>("middle", log, middleKeeps);
    leaf = make<NotingView>("leaf", log, false);
    controller->view()->addSubview(middle);
    middle->addSubview(leaf);
  }
};

TEST(UIResponderTest, UnhandledTouchesClimbFromTheViewThroughItsControllerToTheWindow) {
  Chain chain(false);
  EXPECT_EQ(chain.leaf->next(), chain.middle);
  // A controller's root view forwards to the controller, not to its superview.
  EXPECT_EQ(chain.controller->view()->next(), chain.controller);
  EXPECT_EQ(chain.controller->next(), chain.window);
  EXPECT_EQ(chain.window->next(), nullptr);

  const auto touch = make<UITouch>(chain.window, chain.leaf, CGPoint{1, 1}, 0);
  const UIEvent event({touch}, 0);
  chain.leaf->touchesBegan({touch}, &event);
  // The window is reached as well but logs nothing, so the four entries end with the controller.
  EXPECT_EQ(chain.log, (Log{"leaf.began", "middle.began", "root.began", "controller.began"}));
}

TEST(UIResponderTest, AViewThatHandlesTheTouchesEndsTheChain) {
  Chain chain(true);
  const auto touch = make<UITouch>(chain.window, chain.leaf, CGPoint{1, 1}, 0);
  // Passes a null event; middle keeps the touches, so root and the controller are never called.
  chain.leaf->touchesEnded({touch}, nullptr);
  EXPECT_EQ(chain.log, (Log{"leaf.ended", "middle.ended"}));
}

TEST(UIResponderTest, ATouchReadsItsLocationInAnyViewOfItsWindow) {
  const auto window = make<UIWindow>(CGRect{0, 0, 300, 300});
  const auto outer = make<UIView>(CGRect{10, 20, 200, 200});
  const auto inner = make<UIView>(CGRect{5, 5, 50, 50});
  // A bounds origin of (0, 100) shifts the inner view's coordinates down by 100.
  inner->setBounds({{0, 100}, {50, 50}});
  window->addSubview(outer);
  outer->addSubview(inner);
  const auto touch = make<UITouch>(window, inner, CGPoint{30, 40}, 1.5);

  // The update moves the touch and keeps its old point as the previous location.
  touch->update(UITouchPhase::moved, {40, 60}, 1.75);

  EXPECT_EQ(touch->location(nullptr), (CGPoint{40, 60}));
  EXPECT_EQ(touch->location(outer.get()), (CGPoint{30, 40}));
  // Window (40, 60) becomes (30, 40) in outer after subtracting its origin (10, 20); inner then
  // subtracts its frame origin (5, 5) and adds its bounds origin (0, 100), giving (25, 135).
  EXPECT_EQ(touch->location(inner.get()), (CGPoint{25, 135}));
  // The previous location is the point from before the update, (30, 40) in the window, which is
  // (20, 20) in outer.
  EXPECT_EQ(touch->previousLocation(outer.get()), (CGPoint{20, 20}));
  EXPECT_EQ(touch->phase(), UITouchPhase::moved);
  EXPECT_EQ(touch->timestamp(), 1.75);
}

}  // namespace
}  // namespace platform
