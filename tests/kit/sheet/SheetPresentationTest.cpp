/*
 * Drives a custom sheet presentation on a virtual main loop and checks the sheet's height, its
 * styling, the dimming background, and the drag and scroll gestures that dismiss it. Each test
 * presents through the fixture's present, which installs the shared SheetTransitioningDelegate,
 * records the controller in sheet and advances the clock until the transition settles. Helpers
 * then read either the model frame or, through shownTop, the presentation layer that shows what is
 * drawn mid-animation. Tests with several rows dismiss without animation at the end of each row,
 * so the next present starts from a root that presents nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/sheet/SheetPresentationViewController.h"
#include "kit/sheet/SheetTransition.h"
#include "kit/sheet/SheetTransitioningDelegate.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGRect;
using platform::UIColor;
using platform::UIView;
using platform::UIViewController;

// The window every test uses; with the insets below, which the fixture sets on the window, it
// fixes every expected frame in this file.
constexpr platform::CGSize kWindow{390, 844};
constexpr platform::UIEdgeInsets kSafeArea{47, 0, 34, 0};
// The safe area's height: 844 − 47 − 34.
constexpr CGFloat kMaximumContent = 763;

// A presented screen whose content is as tall as the given height, by
// constraints (no height at all: no constraints).
class SheetContentController : public UIViewController {
public:
  explicit SheetContentController(std::optional<CGFloat> contentHeight) : contentHeight_(contentHeight) {}

  void loadView() override {
    UIViewController::loadView();
    // Without a height the view holds no content, so nothing limits the sheet and it grows to the
    // full safe area, as the last row of the first test expects.
    if (!contentHeight_) {
      return;
    }
    const auto content = platform::make<UIView>();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(content);
    // Content taller than the sheet gives way.
    const auto height = content->heightAnchor()->constraintEqualToConstant(*contentHeight_);
    height->setPriority(platform::UILayoutPriority::defaultHigh());
    // The content is pinned to the view's top and to the safe-area bottom, so the sheet's height
    // is the content plus the bottom inset, e.g. 300 + 34 = 334.
    platform::NSLayoutConstraint::activateConstraints({
        content->topAnchor()->constraintEqualToAnchor(view()->topAnchor()),
        content->leadingAnchor()->constraintEqualToAnchor(view()->leadingAnchor()),
        content->trailingAnchor()->constraintEqualToAnchor(view()->trailingAnchor()),
        content->bottomAnchor()->constraintEqualToAnchor(view()->safeAreaLayoutGuide()->bottomAnchor()),
        height,
    });
  }

private:
  std::optional<CGFloat> contentHeight_;
};

class SheetPresentationTest : public testing::MainLoopTest {
protected:
  SheetPresentationTest() {
    window->setSafeAreaInsets(kSafeArea);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }

  // Presents a controller the way the banking-app list presents itself.
  void present(const std::shared_ptr<UIViewController>& controller) {
    // The custom style makes the presentation go through the transitioning delegate, which
    // supplies the sheet's presentation controller.
    controller->setModalPresentationStyle(platform::UIModalPresentationStyle::custom);
    controller->setTransitioningDelegate(delegate);
    // Recorded before presenting so that isPresented and the other helpers can compare against it.
    sheet = controller;
    root->present(controller, true, nullptr);
    // Two seconds of virtual time let the animated presentation finish before any expectation
    // runs.
    clock.advance(2);
  }
  void presentContent(std::optional<CGFloat> height) { present(platform::make<SheetContentController>(height)); }

  bool isPresented() const { return root->presentedViewController() == sheet; }
  // Null when the sheet's presentation controller is not a SheetPresentationViewController.
  std::shared_ptr<SheetPresentationViewController> presentation() const {
    return std::dynamic_pointer_cast<SheetPresentationViewController>(sheet->presentationController());
  }
  // Reads the presentation layer rather than the view's frame, so a sheet being dragged or
  // animated is measured where it is drawn.
  CGFloat shownTop() const { return sheet->view()->layer()->presentation()->frame().minY(); }

  // A finger drags the sheet down by `distance` from a point inside it and lifts.
  void dragSheet(CGFloat distance) {
    testing::TouchDriver finger(window);
    // 60 points below the sheet's top lands inside the sheet, clear of its top edge.
    const platform::CGPoint start{200, sheet->view()->frame().minY() + 60};
    finger.touchDown(start);
    finger.move({start.x, start.y + 20});
    // The total travel is distance, measured from start; the 20-point step is only an intermediate
    // position.
    finger.move({start.x, start.y + distance});
    finger.lift(platform::CGPoint{0, 0});
    // Lets the spring-back or the dismissal animation finish.
    clock.advance(2);
  }

  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(CGRect{{0, 0}, kWindow});
  std::shared_ptr<UIViewController> root = platform::make<UIViewController>();
  std::shared_ptr<SheetTransitioningDelegate> delegate =
      std::make_shared<SheetTransitioningDelegate>(platform::make<SheetTransition>());
  std::shared_ptr<UIViewController> sheet;
};

TEST_F(SheetPresentationTest, TheSheetIsAsTallAsItsContentAndTheBottomInsetWithinTheSafeArea) {
  // Short content gives 300 + 34 = 334, a top at 844 − 334 = 510; 2000 is capped at 763 + 34 =
  // 797, so the sheet's top meets the safe-area top at 47.
  const struct {
    const char* name;
    std::optional<CGFloat> content;
    CGFloat sheetHeight;
  } cases[] = {
      {"short content", 300, 300 + kSafeArea.bottom},
      {"content as tall as the safe area", kMaximumContent, kMaximumContent + kSafeArea.bottom},
      {"tall content, capped", 2000, kMaximumContent + kSafeArea.bottom},
      {"content without a height fills the safe area", std::nullopt, kMaximumContent + kSafeArea.bottom},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    presentContent(row.content);

    EXPECT_EQ(sheet->view()->frame(), (CGRect{0, kWindow.height - row.sheetHeight, kWindow.width, row.sheetHeight}));
    // The drawn top matches the model frame, so no animation is still moving the sheet.
    EXPECT_EQ(shownTop(), kWindow.height - row.sheetHeight);

    // Dismissed without animation so the next row's present starts from a root that presents
    // nothing.
    root->dismiss(false, nullptr);
    clock.advance(1);
  }
}

TEST_F(SheetPresentationTest, ThePresentedSheetIsRoundedDimmedAndHandledAndABackgroundTapUndoesIt) {
  // 366 of content plus the 34-point inset makes a 400-high sheet with its top at 444.
  presentContent(366);
  const auto presentationController = presentation();
  ASSERT_NE(presentationController, nullptr);
  const auto& handle = presentationController->handleView();
  const auto& background = presentationController->backgroundView();

  EXPECT_EQ(handle->superview(), sheet->view());
  // The handle is centred, (390 − 40) / 2 = 175, and sits 8 points below the sheet's top.
  EXPECT_EQ(handle->frame(), (CGRect{175, 8, 40, 4}));
  EXPECT_EQ(handle->layer()->cornerRadius(), 2);
  EXPECT_TRUE(handle->backgroundColor()->isEqual(*UIColor::withRed(0.91764706, 0.91764706, 0.91764706, 1)));
  // 12 is the handle's 8-point offset plus its 4-point height.
  EXPECT_EQ(sheet->view()->safeAreaInsets().top, 12) << "the content starts below the handle";
  EXPECT_EQ(sheet->view()->layer()->cornerRadius(), 24);
  // Only the two top corners are rounded.
  EXPECT_EQ(sheet->view()->layer()->maskedCorners(),
            platform::CACornerMask::layerMinXMinYCorner() | platform::CACornerMask::layerMaxXMinYCorner());
  // The dimming background covers the whole window, not only the area above the sheet.
  EXPECT_EQ(background->frame(), (CGRect{{0, 0}, kWindow}));
  EXPECT_TRUE(background->backgroundColor()->isEqual(*UIColor::black()->withAlphaComponent(0.25)));

  // The point (200, 200) lies above the sheet's top at 444, so the tap lands on the background.
  testing::TouchDriver(window).tap({200, 200});
  clock.advance(2);

  EXPECT_FALSE(isPresented());
  EXPECT_EQ(sheet->view()->superview(), nullptr);
  // Dismissal undoes the styling: the corner radius and the dimming colour are both reset.
  EXPECT_EQ(sheet->view()->layer()->cornerRadius(), 0);
  EXPECT_EQ(background->backgroundColor(), nullptr);
}

TEST_F(SheetPresentationTest, TheHandleTakesTheDarkGreyOnADarkScreen) {
  // Holds the phone profile and the dark style for this test's scope only.
  const testing::ScopedScreen dark(platform::UIDeviceProfile::phone390x844(), platform::UIUserInterfaceStyle::dark);
  presentContent(366);

  EXPECT_TRUE(presentation()->handleView()->backgroundColor()->isEqual(
      *UIColor::withRed(0.35423163, 0.36879966, 0.41167507, 1)));
}

TEST_F(SheetPresentationTest, ASheetDraggedDownFollowsTheFingerAndOnTheLiftGoesOnlyPastThreeTenths) {
  // A sheet 400 high: a drag of 120 is three tenths.
  const struct {
    // The rows sit on either side of the threshold: 120 / 400 is exactly 0.3 and the sheet stays,
    // while 124 / 400 = 0.31 dismisses it.
    CGFloat distance;
    bool dismissed;
  } cases[] = {{120, false}, {124, true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.distance);
    presentContent(366);
    // For the 400-high sheet this is 844 − 400 = 444.
    const CGFloat restingTop = sheet->view()->frame().minY();
    testing::TouchDriver finger(window);
    finger.touchDown({200, restingTop + 60});
    finger.move({200, restingTop + 80});
    finger.move({200, restingTop + 60 + row.distance});
    // Before the lift, the drawn top has moved by the finger's full travel, with half a point
    // allowed.
    EXPECT_NEAR(shownTop(), restingTop + row.distance, 0.5) << "the sheet follows the finger";

    finger.lift(platform::CGPoint{0, 0});
    clock.advance(2);

    EXPECT_EQ(isPresented(), !row.dismissed);
    if (!row.dismissed) {
      // A sheet that stays springs back to its resting top.
      EXPECT_EQ(shownTop(), restingTop);
      root->dismiss(false, nullptr);
      clock.advance(1);
    }
  }
}

TEST_F(SheetPresentationTest, AfterADragThatSprangBackAnAnimatedDismissalStillRunsByItself) {
  presentContent(366);
  // 40 of 400 is a tenth, below the threshold, so the sheet springs back and stays presented.
  dragSheet(40);
  ASSERT_TRUE(isPresented());

  sheet->dismiss(true, nullptr);  // a close button
  // Only the clock runs the animated dismissal to its end; nothing from the earlier drag may hold
  // it back.
  clock.advance(2);

  EXPECT_FALSE(isPresented());
  EXPECT_EQ(sheet->view()->superview(), nullptr);
}

// A sheet whose first subview is a scroll view of the given content height.
class ScrollingSheetController : public UIViewController {
public:
  explicit ScrollingSheetController(CGFloat contentHeight) : contentHeight_(contentHeight) {}

  void loadView() override {
    UIViewController::loadView();
    scrollView = platform::make<platform::UIScrollView>();
    scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The content size alone decides whether the view scrolls: it does once the content is taller
    // than the scroll view's 366 points.
    scrollView->setContentSize({390, contentHeight_});
    // As in the content controller, the request of 366 at high priority makes the sheet 366 + 34 =
    // 400 high.
    const auto height = scrollView->heightAnchor()->constraintEqualToConstant(366);
    height->setPriority(platform::UILayoutPriority::defaultHigh());
    view()->addSubview(scrollView);
    platform::NSLayoutConstraint::activateConstraints({
        scrollView->topAnchor()->constraintEqualToAnchor(view()->topAnchor()),
        scrollView->leadingAnchor()->constraintEqualToAnchor(view()->leadingAnchor()),
        scrollView->trailingAnchor()->constraintEqualToAnchor(view()->trailingAnchor()),
        scrollView->bottomAnchor()->constraintEqualToAnchor(view()->safeAreaLayoutGuide()->bottomAnchor()),
        height,
    });
  }

  std::shared_ptr<platform::UIScrollView> scrollView;

private:
  CGFloat contentHeight_;
};

TEST_F(SheetPresentationTest, OnlyAScrollViewWhoseContentScrollsIsTrackedInsteadOfTheSheetsOwnPan) {
  // 300 fits within the 366-point scroll view and 1000 does not, so only the second row scrolls.
  for (const CGFloat contentHeight : {300.0, 1000.0}) {
    SCOPED_TRACE(contentHeight);
    const auto controller = platform::make<ScrollingSheetController>(contentHeight);
    present(controller);
    const bool scrolls = contentHeight > 366;
    const auto& recognizers = sheet->view()->gestureRecognizers();

    // A scroll view that scrolls gets the presentation controller as its delegate, and the sheet's
    // own pan is then absent from the sheet view; otherwise the pan is attached exactly once.
    EXPECT_EQ(controller->scrollView->delegate() == presentation(), scrolls);
    EXPECT_EQ(std::ranges::count(recognizers, presentation()->panGesture()), scrolls ? 0 : 1);

    root->dismiss(false, nullptr);
    clock.advance(1);
  }
}

TEST_F(SheetPresentationTest, AScrollViewDismissesTheSheetOnlyWhenPulledDownFromItsTop) {
  const auto controller = platform::make<ScrollingSheetController>(1000);
  present(controller);
  const auto& scrollView = controller->scrollView;
  const CGFloat restingTop = sheet->view()->frame().minY();

  // Scrolled 200 points into the content, so a downward drag first scrolls it back.
  scrollView->setContentOffset({0, 200});
  dragSheet(200);
  EXPECT_TRUE(isPresented()) << "content scrolled back instead";
  // The whole 200-point drag is used up by scrolling back to offset 0.
  EXPECT_EQ(scrollView->contentOffset().y, 0);

  testing::TouchDriver finger(window);
  finger.touchDown({200, restingTop + 60});
  finger.move({200, restingTop + 80});
  finger.move({200, restingTop + 220});
  // At rest the offset is minus the scroll view's top safe inset; staying there shows that the
  // pull did not overscroll the content.
  EXPECT_EQ(scrollView->contentOffset().y, -scrollView->safeAreaInsets().top) << "no overscroll above the top";
  // The finger travelled 160 points from its touch-down at restingTop + 60, and the sheet follows
  // it by more than 100.
  EXPECT_GT(shownTop(), restingTop + 100) << "the sheet moves instead";
  finger.lift(platform::CGPoint{0, 0});
  clock.advance(2);

  // 160 of 400 is past three tenths, so the lift dismisses the sheet.
  EXPECT_FALSE(isPresented());
}

}  // namespace
}  // namespace morvik
