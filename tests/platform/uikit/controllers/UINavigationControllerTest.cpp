/*
 * Tests a navigation controller's stack and bar: which controller sits on top, the order of
 * lifecycle calls on push and pop, where the bar places its items' views, key-value coding on the
 * bar, and bar button items calling their targets. The fixture makes a one-controller stack the
 * window's root, lays it out, and clears the shared log so each test starts with an empty log.
 * `take` returns everything logged since its previous call and empties the log, so each
 * expectation sees only the calls made by the steps just before it.
 */
#include "platform/uikit/controllers/UINavigationController.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/controllers/UINavigationBar.h"
#include "platform/uikit/controllers/UINavigationItem.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImage.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingViewController;

using Stack = std::vector<std::shared_ptr<UIViewController>>;

// Target for bar button actions in these tests; `closes` counts how many times an action actually
// arrived.
class Closer : public NSObject {
public:
  void close() { ++closes; }
  int closes = 0;
};

class UINavigationControllerTest : public morvik::testing::MainLoopTest {
protected:
  UINavigationControllerTest() {
    window->setRootViewController(navigation);
    // Lays out at once so the bar and the top view already have their frames when the first
    // assertion reads them.
    window->layoutIfNeeded();
    log->clear();
  }
  std::shared_ptr<RecordingViewController> controller(const std::string& name) {
    return make<RecordingViewController>(name, log);
  }
  // std::exchange hands back the current log and leaves an empty one behind.
  CallLog take() { return std::exchange(*log, {}); }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();  // 390×844, safe area 47 on top
  std::shared_ptr<RecordingViewController> first = make<RecordingViewController>("first", log);
  std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(first);
};

TEST_F(UINavigationControllerTest, TheTopControllerShowsBelowTheBarWhichSitsBelowTheSafeAreasTop) {
  EXPECT_EQ(navigation->viewControllers(), Stack{first});
  EXPECT_EQ(first->parent(), navigation);
  EXPECT_EQ(first->navigationController(), navigation);
  EXPECT_EQ(navigation->navigationController(), nullptr);
  // The bar starts at the 47-point safe-area top and is 44 tall, so the content starts at 47 + 44
  // = 91 and fills the remaining 844 − 91 = 753 points.
  EXPECT_EQ(navigation->navigationBar()->frame(), (CGRect{0, 47, 390, 44}));
  EXPECT_EQ(first->view()->frame(), (CGRect{0, 91, 390, 753}));
  EXPECT_EQ(first->view()->window(), window);
  EXPECT_EQ(navigation->navigationBar()->topItem(), first->navigationItem());
}

TEST_F(UINavigationControllerTest, PushingAndPoppingSwapTheTopAndItsAppearance) {
  const auto second = controller("second");
  first->show(second, nullptr);
  EXPECT_EQ(navigation->viewControllers(), (Stack{first, second}));
  // A push brackets the whole swap with willMove/didMove: the old top disappears fully before the
  // new one loads and appears.
  EXPECT_EQ(take(), (CallLog{"second.willMoveToParent(UINavigationController)", "first.viewWillDisappear(still)",
                             "first.viewDidDisappear(still)", "second.loadView", "second.viewDidLoad",
                             "second.viewWillAppear(still)", "second.viewDidAppear(still)",
                             "second.didMoveToParent(UINavigationController)"}));
  // The covered controller's view leaves the hierarchy rather than staying hidden underneath.
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(navigation->navigationBar()->topItem(), second->navigationItem());

  EXPECT_EQ(navigation->popViewController(true), second);
  // A pop mirrors the push: the popped controller detaches and disappears before the one below
  // appears again.
  EXPECT_EQ(take(), (CallLog{"second.willMoveToParent(nil)", "second.viewWillDisappear(still)",
                             "second.viewDidDisappear(still)", "second.didMoveToParent(nil)",
                             "first.viewWillAppear(still)", "first.viewDidAppear(still)"}));
  // With only the root left, pop returns nullptr and the stack stays unchanged.
  EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
  EXPECT_EQ(navigation->viewControllers(), Stack{first});
}

TEST_F(UINavigationControllerTest, PoppingToTheRootGivesThePoppedControllersBottomFirst) {
  const auto second = controller("second");
  const auto third = controller("third");
  navigation->pushViewController(second, false);
  navigation->pushViewController(third, false);
  // The popped controllers come back bottom-first: second, then third.
  EXPECT_EQ(navigation->popToRootViewController(false), (Stack{second, third}));
  EXPECT_EQ(navigation->topViewController(), first);
  EXPECT_EQ(navigation->visibleViewController(), first);
}

TEST_F(UINavigationControllerTest, PushingAControllerThatHasAParentRaises) {
  morvik::testing::FatalErrorTrap trap;
  // `first` already has the navigation controller as parent; FatalErrorTrap turns the platform's
  // raise into the C++ exception expected here.
  EXPECT_THROW(navigation->pushViewController(first, true), morvik::testing::NSExceptionRaised);
}

TEST_F(UINavigationControllerTest, TheBarLaysOutTheTopItemsButtonsAndTitleViewAndFollowsItsChanges) {
  const auto left = make<UIView>(CGRect{0, 0, 44, 44});
  const auto right = make<UIView>(CGRect{0, 0, 60, 30});
  const auto title = make<UIView>(CGRect{0, 0, 200, 35});
  const auto& item = first->navigationItem();
  item->setLeftBarButtonItem(UIBarButtonItem::withCustomView(left));
  item->setTitleView(title);
  const auto& bar = navigation->navigationBar();
  bar->layoutIfNeeded();
  EXPECT_EQ(left->superview(), bar);
  // A 44-point-tall custom view fills the bar's height, so it sits at y = 0, 8 points in from the
  // left.
  EXPECT_EQ(left->frame(), (CGRect{8, 0, 44, 44}));
  // The title view is centred: x = (390 − 200) / 2 = 95 and y = (44 − 35) / 2 = 4.5.
  EXPECT_EQ(title->frame(), (CGRect{95, 4.5, 200, 35}));

  item->setRightBarButtonItem(UIBarButtonItem::withCustomView(right));
  bar->layoutIfNeeded();
  // The right view hugs the right edge with the same 8-point inset: x = 390 − 8 − 60 = 322, and y
  // = (44 − 30) / 2 = 7.
  EXPECT_EQ(right->frame(), (CGRect{322, 7, 60, 30}));
  EXPECT_EQ(bar->viewForItem(*item->rightBarButtonItem()), right);

  item->setLeftBarButtonItem(nullptr);
  // Clearing the item takes its old view off the bar immediately, with no layout pass needed.
  EXPECT_EQ(left->superview(), nullptr);
}

TEST_F(UINavigationControllerTest, TheShadowHidesThroughKeyValueCodingAndUnknownKeysRaise) {
  const auto& bar = navigation->navigationBar();
  EXPECT_FALSE(bar->hidesShadow());
  bar->setValue(true, "hidesShadow");
  EXPECT_TRUE(bar->hidesShadow());

  morvik::testing::FatalErrorTrap trap;
  try {
    // An unknown key has to raise NSUnknownKeyException; ADD_FAILURE runs only if setValue returns
    // normally.
    bar->setValue(true, "hidesBackground");
    ADD_FAILURE() << "no exception";
  } catch (const morvik::testing::NSExceptionRaised& raised) {
    EXPECT_EQ(raised.exception.name, "NSUnknownKeyException");
  }
}

TEST_F(UINavigationControllerTest, ABarButtonSendsItsActionToItsTargetWhileTheTargetLives) {
  auto closer = make<Closer>();
  // The action is bound to a member function; the later reset of `closer` expects the item not to
  // keep its target alive.
  const auto item =
      UIBarButtonItem::withTitle("Done", UIBarButtonItemStyle::plain, closer, UIBarButtonItem::action(&Closer::close));
  item->sendAction();
  item->setEnabled(false);
  item->sendAction();
  item->setEnabled(true);
  // Only the first send counts; the send made while the item was disabled is dropped.
  EXPECT_EQ(closer->closes, 1);

  closer.reset();
  // Once the target is gone, sending does nothing and the item itself stays usable.
  item->sendAction();  // the target is gone: nothing
  EXPECT_EQ(item->title(), "Done");
}

TEST_F(UINavigationControllerTest, TitleAndImageItemsShowAsSystemButtonsThatSendTheItemsAction) {
  const auto closer = make<Closer>();
  const auto done =
      UIBarButtonItem::withTitle("Done", UIBarButtonItemStyle::plain, closer, UIBarButtonItem::action(&Closer::close));
  const auto red = UIColor::withRed(1, 0, 0, 1);
  done->setTintColor(red);
  const auto back = UIBarButtonItem::withImage(UIImage::systemNamed("chevron.right"), UIBarButtonItemStyle::plain,
                                               closer, UIBarButtonItem::action(&Closer::close));
  first->navigationItem()->setRightBarButtonItem(done);
  first->navigationItem()->setLeftBarButtonItem(back);
  const auto& bar = navigation->navigationBar();
  bar->layoutIfNeeded();

  const auto doneButton = std::dynamic_pointer_cast<UIButton>(bar->viewForItem(*done));
  const auto backButton = std::dynamic_pointer_cast<UIButton>(bar->viewForItem(*back));
  ASSERT_NE(doneButton, nullptr);
  ASSERT_NE(backButton, nullptr);
  EXPECT_EQ(doneButton->currentTitle(), "Done");
  EXPECT_EQ(doneButton->titleLabel()->font()->pointSize(), 17);
  EXPECT_EQ(doneButton->tintColor(), red);
  EXPECT_EQ(backButton->currentImage(), back->image());
  // The image button is at least 44 points wide even though the image could be smaller.
  EXPECT_GE(backButton->frame().width(), 44);
  EXPECT_EQ(backButton->frame().minX(), UINavigationBar::margin);
  // The two buttons sit at the bar's margin on opposite sides: left edge at the margin, right edge
  // at 390 minus the margin.
  EXPECT_EQ(doneButton->frame().maxX(), 390 - UINavigationBar::margin);

  doneButton->sendActions(UIControlEvents::touchUpInside());
  backButton->sendActions(UIControlEvents::touchUpInside());
  // Each button forwards a touch-up-inside to its item's action, so the two taps give two closes.
  EXPECT_EQ(closer->closes, 2);

  done->setEnabled(false);  // the bar rebuilds what it shows
  const auto disabled = std::dynamic_pointer_cast<UIButton>(bar->viewForItem(*done));
  ASSERT_NE(disabled, nullptr);
  EXPECT_FALSE(disabled->isEnabled());
  // The button shown before the change is removed, and a new, disabled button takes its place.
  EXPECT_EQ(doneButton->superview(), nullptr);
}

}  // namespace
}  // namespace platform
