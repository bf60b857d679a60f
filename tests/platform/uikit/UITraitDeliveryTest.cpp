/*
 * Tests when traitCollectionDidChange reaches views and controllers and in what order. The fixture
 * builds the tree drawn above on a light phone screen, sets c's dark override, commits once and
 * clears the log, so each test starts with all traits delivered. A change of the screen's style is
 * delivered at once, while overrides only change what traitCollection reads until
 * UIUpdateCycle::commit or the next layoutIfNeeded delivers them; a controller hears before its
 * view and subviews. Further tests cover dynamic backgrounds re-resolving against CALayer colours
 * that stay fixed, and layout direction.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/RecordingView.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::only;
using morvik::testing::RecordingView;
using morvik::testing::ScopedScreen;

// Logs each delivery under "controller"; the previous traits are not used.
class RecordingController : public UIViewController {
public:
  explicit RecordingController(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void traitCollectionDidChange(const std::optional<UITraitCollection>&) override {
    log_->push_back("controller.traitCollectionDidChange");
  }

private:
  std::shared_ptr<CallLog> log_;
};

// A new dynamic colour per call: blue for dark, red otherwise.
std::shared_ptr<UIColor> redOrBlue() {
  return UIColor::dynamic([](const UITraitCollection& traits) {
    return traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? UIColor::withRed(0, 0, 1, 1)
                                                                   : UIColor::withRed(1, 0, 0, 1);
  });
}

// window ─ a ─┬─ b
//             └─ c (dark override) ─ d
class UITraitDeliveryTest : public ::testing::Test {
protected:
  // The commit delivers the traits of joining the window; clearing the log afterwards leaves each
  // test only its own deliveries.
  UITraitDeliveryTest() {
    window->addSubview(a);
    a->addSubview(b);
    a->addSubview(c);
    c->addSubview(d);
    // Set before the first commit, so c and d first receive dark.
    c->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
    UIUpdateCycle::commit();
    log->clear();
  }

  // Views are made outside any window; the constructor attaches them.
  std::shared_ptr<RecordingView> view(const char* name) { return make<RecordingView>(name, log); }

  ScopedScreen screen{UIDeviceProfile::phone390x844(), UIUserInterfaceStyle::light};
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<RecordingView> a = view("a");
  std::shared_ptr<RecordingView> b = view("b");
  std::shared_ptr<RecordingView> c = view("c");
  std::shared_ptr<RecordingView> d = view("d");
};

TEST_F(UITraitDeliveryTest, JoiningAWindowDeliversTheWindowsTraitsOnce) {
  // Joining delivers once, with previous traits from outside any window, where the display scale
  // is 0.
  EXPECT_EQ(a->previousTraits().size(), 1U);
  EXPECT_EQ(a->previousTraits()[0].displayScale, 0);  // what it had outside the window
  EXPECT_EQ(a->traitCollection().displayScale, 3);
  EXPECT_EQ(a->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);
  EXPECT_EQ(d->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
  // The compact size class comes from the phone profile, and d still inherits it under c's
  // override.
  EXPECT_EQ(d->traitCollection().horizontalSizeClass, UIUserInterfaceSizeClass::compact);
}

TEST_F(UITraitDeliveryTest, AStyleChangeReachesEachAffectedViewOnceWithItsPreviousTraits) {
  UIScreen::main()->setUserInterfaceStyle(UIUserInterfaceStyle::dark);
  // c's dark override shields c and d, so only a and b hear the change, and without a commit.
  EXPECT_EQ(*log, (CallLog{"a.traitCollectionDidChange", "b.traitCollectionDidChange"}));
  EXPECT_EQ(b->previousTraits().back().userInterfaceStyle, UIUserInterfaceStyle::light);
  // During the callback traitCollection already gives the new traits.
  EXPECT_EQ(b->currentTraitsDuringChange().back(), b->traitCollection());
  EXPECT_EQ(b->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);

  log->clear();
  // Setting the style it already has delivers nothing, even after a commit.
  UIScreen::main()->setUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUpdateCycle::commit();
  EXPECT_TRUE(log->empty());
}

TEST_F(UITraitDeliveryTest, AnOverrideOnASubtreeIsDeliveredAtTheCommit) {
  c->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
  EXPECT_TRUE(log->empty());
  // traitCollection reads the new style at once, while delivery waits for the commit.
  EXPECT_EQ(d->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);
  UIUpdateCycle::commit();
  EXPECT_EQ(*log, (CallLog{"c.traitCollectionDidChange", "d.traitCollectionDidChange"}));
  EXPECT_EQ(d->previousTraits().back().userInterfaceStyle, UIUserInterfaceStyle::dark);

  log->clear();
  // c's own override, light since the step above, keeps c and d out of the window's change.
  window->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUpdateCycle::commit();
  EXPECT_EQ(*log, (CallLog{"a.traitCollectionDidChange", "b.traitCollectionDidChange"}));
}

TEST_F(UITraitDeliveryTest, LeavingTheWindowTakesTheDisplayScaleToZero) {
  // d leaves with c's subtree: its display scale drops from 3 to 0 and c's dark override still
  // applies.
  c->removeFromSuperview();
  UIUpdateCycle::commit();
  EXPECT_EQ(d->traitCollection().displayScale, 0);
  EXPECT_EQ(d->previousTraits().back().displayScale, 3);
  EXPECT_EQ(d->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);  // the override stays
  // A fresh view has the default trait collection.
  EXPECT_EQ(make<UIView>()->traitCollection(), UITraitCollection{});
}

TEST_F(UITraitDeliveryTest, ADynamicBackgroundFollowsTheStyleButALayersColourDoesNot) {
  // The view's background stays a dynamic UIColor that is resolved again on change, whereas the
  // sublayer gets a CGColor fixed once under b's light traits, red.
  b->setBackgroundColor(redOrBlue());
  const auto decoration = make<CALayer>();
  b->layer()->addSublayer(decoration);
  b->traitCollection().performAsCurrent([&] { decoration->setBackgroundColor(redOrBlue()->cgColor()); });
  EXPECT_EQ(b->layer()->backgroundColor()->components(), (std::vector<CGFloat>{1, 0, 0, 1}));

  UIScreen::main()->setUserInterfaceStyle(UIUserInterfaceStyle::dark);
  // The screen change re-resolves b's layer to blue at once; the decoration keeps red.
  EXPECT_EQ(b->layer()->backgroundColor()->components(), (std::vector<CGFloat>{0, 0, 1, 1}));
  EXPECT_EQ(decoration->backgroundColor()->components(), (std::vector<CGFloat>{1, 0, 0, 1}));
  EXPECT_EQ(b->backgroundColor(), b->backgroundColor());  // the UIColor itself is kept
  EXPECT_TRUE(b->backgroundColor()->isDynamic());
}

// A sheet made outside any window and put into a dark one, then laid out
// and drawn at once, as a screen shown within one turn is: the layout
// delivers the traits first, so its background is dark before the commit.
TEST_F(UITraitDeliveryTest, ALayoutDeliversTheTraitsOfAViewJustAddedBeforeLayingItOut) {
  // The window goes dark and is committed first, so only the sheet's own delivery follows.
  window->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUpdateCycle::commit();
  log->clear();
  const auto sheet = view("sheet");
  sheet->setBackgroundColor(redOrBlue());
  window->addSubview(sheet);
  window->layoutIfNeeded();
  // Of all trait deliveries, just the sheet's appears, coming from layoutIfNeeded without a
  // commit.
  EXPECT_EQ(only(*log, "traitCollectionDidChange"), (CallLog{"sheet.traitCollectionDidChange"}));
  // Comparing positions in the log: the traits arrive before layoutSubviews.
  EXPECT_LT(std::find(log->begin(), log->end(), "sheet.traitCollectionDidChange"),
            std::find(log->begin(), log->end(), "sheet.layoutSubviews"));
  EXPECT_EQ(sheet->layer()->backgroundColor()->components(), (std::vector<CGFloat>{0, 0, 1, 1}));
}

TEST_F(UITraitDeliveryTest, AControllersOverrideReachesItsViewsAtTheNextLayout) {
  // The controller joins and its delivery is committed, then the log is cleared so only the
  // override's effects remain.
  const auto controller = make<RecordingController>(log);
  controller->setView(view("root"));
  const auto content = view("content");
  content->setBackgroundColor(redOrBlue());
  controller->view()->addSubview(content);
  window->setRootViewController(controller);
  UIUpdateCycle::commit();
  log->clear();

  controller->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  // layoutIfNeeded alone delivers the override to controller, root and content in that order and
  // re-resolves content's background to blue.
  window->layoutIfNeeded();
  EXPECT_EQ(only(*log, "traitCollectionDidChange"),
            (CallLog{"controller.traitCollectionDidChange", "root.traitCollectionDidChange",
                     "content.traitCollectionDidChange"}));
  EXPECT_EQ(content->layer()->backgroundColor()->components(), (std::vector<CGFloat>{0, 0, 1, 1}));
  UIUpdateCycle::commit();
  // The later commit adds nothing: still three deliveries.
  EXPECT_EQ(only(*log, "traitCollectionDidChange").size(), 3U) << "each change is delivered once";
}

TEST_F(UITraitDeliveryTest, ControllersSitBetweenTheWindowAndTheirViewAndHearFirst) {
  const auto controller = make<RecordingController>(log);
  controller->setView(view("root"));
  controller->view()->addSubview(view("content"));
  window->setRootViewController(controller);
  UIUpdateCycle::commit();
  // On joining, the controller hears before its root view and the root before its subview; a to d
  // already have their traits and stay silent.
  EXPECT_EQ(only(*log, "traitCollectionDidChange"),
            (CallLog{"controller.traitCollectionDidChange", "root.traitCollectionDidChange",
                     "content.traitCollectionDidChange"}));

  log->clear();
  // An override delivered by commit keeps the same order.
  controller->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
  UIUpdateCycle::commit();
  EXPECT_EQ(*log, (CallLog{"controller.traitCollectionDidChange", "root.traitCollectionDidChange",
                           "content.traitCollectionDidChange"}));
  EXPECT_EQ(controller->view()->subviews()[0]->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
  // a, outside the controller's view, keeps the screen's light style.
  EXPECT_EQ(a->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);
}

TEST_F(UITraitDeliveryTest, RightToLeftFollowsTheSemanticAttributeFirst) {
  // The semantic attribute decides first: forceRightToLeft gives right-to-left, while playback
  // yields left-to-right here.
  EXPECT_EQ(b->effectiveUserInterfaceLayoutDirection(), UIUserInterfaceLayoutDirection::leftToRight);
  b->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
  EXPECT_EQ(b->effectiveUserInterfaceLayoutDirection(), UIUserInterfaceLayoutDirection::rightToLeft);
  b->setSemanticContentAttribute(UISemanticContentAttribute::playback);
  EXPECT_EQ(b->effectiveUserInterfaceLayoutDirection(), UIUserInterfaceLayoutDirection::leftToRight);
}

}  // namespace
}  // namespace platform
