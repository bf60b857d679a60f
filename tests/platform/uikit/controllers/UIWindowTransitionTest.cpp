// A window's size and trait changes as the system makes them: controllers first, then the change.
#include <gtest/gtest.h>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/RecordingViewController.h"

namespace platform {
namespace {

using morvik::testing::CallLog;
using morvik::testing::RecordingViewController;

// Notes what it sees when told of a change, and when the change's blocks run.
class WatchingController : public RecordingViewController {
public:
  using RecordingViewController::RecordingViewController;

  // Calls the base first so the shared log records the call. It then notes the bounds and the size
  // class at the moment of announcement, before either has changed.
  void viewWillTransitionToSize(CGSize size,
                                const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator) override {
    RecordingViewController::viewWillTransitionToSize(size, coordinator);
    seen.push_back("told: " + describe());
    join(coordinator);
  }
  void willTransitionToTraitCollection(
      const UITraitCollection& traits,
      const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator) override {
    RecordingViewController::willTransitionToTraitCollection(traits, coordinator);
    seen.push_back("told: " + describe());
    join(coordinator);
  }
  // Runs after the alongside block and before the completion, as the trait test expects.
  void traitCollectionDidChange(const std::optional<UITraitCollection>& previous) override {
    RecordingViewController::traitCollectionDidChange(previous);
    seen.push_back("traits changed: " + describe());
  }

  // Each controller's own record of what it saw, kept apart from the shared call log.
  std::vector<std::string> seen;

private:
  // Width and height truncated to whole points, followed by the horizontal size class, for example
  // "390x844 compact".
  std::string describe() const {
    const CGRect bounds = viewIfLoaded()->bounds();
    const bool regular = traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::regular;
    return std::to_string(static_cast<int>(bounds.width())) + "x" + std::to_string(static_cast<int>(bounds.height())) +
           (regular ? " regular" : " compact");
  }
  // The alongside block runs once the new size or traits are in place, and the completion runs
  // after layout. Both describe the controller at that point.
  void join(const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator) {
    coordinator->animateAlongsideTransition(
        [this](const UIViewControllerTransitionCoordinatorContext&) { seen.push_back("alongside: " + describe()); },
        [this](const UIViewControllerTransitionCoordinatorContext&) { seen.push_back("completion: " + describe()); });
  }
};

class UIWindowTransitionTest : public morvik::testing::MainLoopTest {
protected:
  // The child's view follows the root's size through its flexible autoresizing mask. The
  // over-full-screen cover gives a presented controller, which must be told of changes too.
  UIWindowTransitionTest() {
    root->addChild(child);
    root->view()->addSubview(child->view());
    child->view()->setAutoresizingMask(UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight());
    window->setRootViewController(root);
    cover->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    root->present(cover, false, nullptr);
    // Drains the presentation's completion, then clears both records so that tests see only the
    // transition.
    clock.runReady();
    log->clear();
    for (const auto& each : {root, child, cover}) {
      each->seen.clear();
    }
  }

  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<WatchingController> root = make<WatchingController>("root", log);
  std::shared_ptr<WatchingController> child = make<WatchingController>("child", log);
  std::shared_ptr<WatchingController> cover = make<WatchingController>("cover", log);
};

TEST_F(UIWindowTransitionTest, ASizeChangeIsAnnouncedWithTheOldSizeAndCompletesAfterLayout) {
  // Landscape: the portrait 390x844 with its sides swapped.
  window->transitionToSize({844, 390});

  EXPECT_EQ(*log, (CallLog{"root.viewWillTransitionToSize", "child.viewWillTransitionToSize",
                           "cover.viewWillTransitionToSize"}))
      << "the root forwards to its child; presented controllers hear too";
  // The root is told while still at the old bounds; the new size already applies inside the
  // alongside block.
  EXPECT_EQ(root->seen, (std::vector<std::string>{"told: 390x844 compact", "alongside: 844x390 compact",
                                                  "completion: 844x390 compact"}));
  EXPECT_EQ(child->seen.front(), "told: 390x844 compact");
  EXPECT_EQ(child->seen.back(), "completion: 844x390 compact");
  EXPECT_EQ(cover->view()->frame(), (CGRect{0, 0, 844, 390}));

  log->clear();
  // The same size a second time.
  window->transitionToSize({844, 390});
  EXPECT_TRUE(log->empty()) << "nothing changes, nobody is told";
}

TEST_F(UIWindowTransitionTest, ATraitChangeIsAnnouncedBeforeTheTraitsArriveAndCompletesAfterThem) {
  UITraitCollection traits = window->traitCollection();
  traits.horizontalSizeClass = UIUserInterfaceSizeClass::regular;
  window->transitionToTraitCollection(traits);

  EXPECT_EQ(*log, (CallLog{"root.willTransitionToTraitCollection", "child.willTransitionToTraitCollection",
                           "cover.willTransitionToTraitCollection"}));
  // The size stays 390x844 and only the class flips; it is already regular inside the alongside
  // block.
  EXPECT_EQ(root->seen, (std::vector<std::string>{"told: 390x844 compact", "alongside: 390x844 regular",
                                                  "traits changed: 390x844 regular", "completion: 390x844 regular"}));
  EXPECT_EQ(window->traitCollection(), traits);
}

}  // namespace
}  // namespace platform
