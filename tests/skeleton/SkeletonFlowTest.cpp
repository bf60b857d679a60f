/*
 * Checks SkeletonFlow as it shows, updates and hides skeletons on trees of views in a window. The
 * tests cover the notifications each call posts with the root as their object, the flow delegate's
 * lifetime, and views hidden while a skeleton shows. They also cover the layout hooks, which are
 * installed a hundredth of a second after a show and removed after the last active tree hides.
 * Further tests cover recolouring on a style change, restarting animation when the app returns,
 * releasing everything with a closed window, and which children the walk visits. The fixture's
 * window holds root with title, avatar and decoration, and all but decoration are skeletonable.
 * The SkeletonTest clock drives all delayed work.
 */
#include "skeleton/flow/SkeletonFlow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/DispatchWorkItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewWrapperView.h"
#include "platform/uikit/text/UILabel.h"
#include "skeleton/SkeletonNotifications.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonApplicationState.h"
#include "skeleton/flow/SkeletonChildren.h"
#include "skeleton/flow/SkeletonHooks.h"
#include "tests/skeleton/SkeletonTest.h"
#include "tests/support/TemporaryDevice.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::make;
using platform::Notification;
using platform::NotificationCenter;
using platform::UIColor;
using platform::UILabel;
using platform::UIView;
using Properties = SkeletonViewProperties;
using Names = std::vector<std::string>;

// The skeleton's notifications, as their names, while it lives.
class NotificationLog {
public:
  // Observes the six skeleton notifications through one recorder, held by shared pointer.
  NotificationLog() {
    for (const auto& name :
         {SkeletonNotifications::skeletonWillAppear, SkeletonNotifications::skeletonDidAppear,
          SkeletonNotifications::skeletonWillUpdate, SkeletonNotifications::skeletonDidUpdate,
          SkeletonNotifications::skeletonWillDisappear, SkeletonNotifications::skeletonDidDisappear}) {
      NotificationCenter::defaultCenter()->addObserver(recorder_, &Recorder::note, name);
    }
  }
  // The recorder stops observing when the log goes out of scope, so a log made inside a loop
  // records only that case's calls.
  ~NotificationLog() { NotificationCenter::defaultCenter()->removeObserver(recorder_.get()); }

  const Names& names() const { return recorder_->names; }
  const std::vector<std::shared_ptr<void>>& objects() const { return recorder_->objects; }

private:
  // Appends each notification's name and object in the order they are posted.
  struct Recorder {
    void note(const Notification& notification) {
      names.push_back(notification.name);
      objects.push_back(notification.object);
    }
    Names names;
    std::vector<std::shared_ptr<void>> objects;
  };
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

// Returns null for a view that has no skeleton layer, as well as for one that does but whose mask
// is null.
std::shared_ptr<platform::CALayer> placeholderOf(const UIView& view) {
  const auto layer = Properties::skeletonLayer(view);
  return layer ? layer->maskLayer : nullptr;
}

class SkeletonFlowTest : public testing::SkeletonTest {
protected:
  SkeletonFlowTest() {
    // The window is made visible so that its views are in a shown window.
    window->setHidden(false);
    window->addSubview(root);
    root->addSubview(title);
    root->addSubview(avatar);
    root->addSubview(decoration);
    title->setText("Name");
    for (const auto& view : {root, std::shared_ptr<UIView>(title), avatar}) {
      // Decoration is left out, so it stays not skeletonable.
      Properties::setIsSkeletonable(*view, true);
    }
  }

  // A tree of its own in the same window.
  std::shared_ptr<UIView> otherTree() {
    // Placed below root, 400 down, so its 80-wide leaf does not overlap root's views; both are
    // skeletonable.
    auto other = make<UIView>(CGRect{0, 400, 390, 200});
    auto leaf = make<UIView>(CGRect{10, 10, 80, 30});
    other->addSubview(leaf);
    Properties::setIsSkeletonable(*other, true);
    Properties::setIsSkeletonable(*leaf, true);
    window->addSubview(other);
    return other;
  }

  std::shared_ptr<platform::UIWindow> window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  std::shared_ptr<UIView> root = make<UIView>(CGRect{0, 0, 390, 200});
  std::shared_ptr<UILabel> title = make<UILabel>(CGRect{16, 16, 200, 20});
  std::shared_ptr<UIView> avatar = make<UIView>(CGRect{16, 50, 64, 64});
  std::shared_ptr<UIView> decoration = make<UIView>(CGRect{100, 50, 64, 64});
};

TEST_F(SkeletonFlowTest, ShowGivesEverySkeletonableLeafAPlaceholderAndHideRestoresThem) {
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);

  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*root));
  // The container gets no placeholder of its own; only its leaves are covered.
  EXPECT_EQ(placeholderOf(*root), nullptr) << "a container is covered through its leaves";
  EXPECT_NE(placeholderOf(*title), nullptr);
  EXPECT_NE(placeholderOf(*avatar), nullptr);
  EXPECT_EQ(placeholderOf(*decoration), nullptr) << "not skeletonable";
  // The title's text is made clear while the placeholder covers it.
  EXPECT_TRUE(title->textColor()->isEqual(*UIColor::clear()));

  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());

  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*root));
  EXPECT_EQ(placeholderOf(*title), nullptr);
  // Hiding removes the placeholder layer, leaving the title's layer with no sublayers.
  EXPECT_EQ(title->layer()->sublayers().size(), 0U);
  // Hiding gives the title back the system label colour.
  EXPECT_TRUE(title->textColor()->isEqual(*UIColor::label()));
}

TEST_F(SkeletonFlowTest, NotificationsFollowWhatEachCallFound) {
  struct Case {
    const char* name;
    bool skeletonable;
    std::function<void(UIView& root)> calls;
    Names expected;
  };
  const auto show = [](UIView& view) { SkeletonFlow::showSkeleton(view, solidConfig(), true); };
  const auto hide = [](UIView& view) { SkeletonFlow::hideSkeleton(view, false, SkeletonTransitionStyle::none()); };
  // A root that isn't skeletonable shows nothing, so it posts only the will-notifications. A
  // second show posts willAppear again without didAppear. An update with false still posts
  // didUpdate but not willUpdate.
  const Case cases[] = {
      {"a whole round",
       true,
       [&](UIView& view) {
         show(view);
         SkeletonFlow::updateSkeleton(view, solidConfig(), true);
         hide(view);
       },
       {"skeletonWillAppear", "skeletonDidAppear", "skeletonWillUpdate", "skeletonDidUpdate", "skeletonWillDisappear",
        "skeletonDidDisappear"}},
      {"a root not skeletonable", false, show, {"skeletonWillAppear"}},
      {"shown twice",
       true,
       [&](UIView& view) {
         show(view);
         show(view);
       },
       {"skeletonWillAppear", "skeletonDidAppear", "skeletonWillAppear"}},
      {"an inactive tree hidden",
       false,
       [&](UIView& view) {
         show(view);
         hide(view);
         hide(view);
       },
       {"skeletonWillAppear", "skeletonWillDisappear", "skeletonWillDisappear"}},
      {"an update that does not notify",
       true,
       [&](UIView& view) {
         show(view);
         SkeletonFlow::updateSkeleton(view, solidConfig(), false);
       },
       {"skeletonWillAppear", "skeletonDidAppear", "skeletonDidUpdate"}},
      {"an update of an inactive tree",
       false,
       [](UIView& view) {
         SkeletonFlow::showSkeleton(view, solidConfig(), true);
         SkeletonFlow::updateSkeleton(view, solidConfig(), true);
       },
       {"skeletonWillAppear", "skeletonWillUpdate"}},
  };
  for (const Case& each : cases) {
    const auto tree = make<UIView>(CGRect{0, 0, 200, 100});
    const auto leaf = make<UIView>(CGRect{0, 0, 50, 50});
    tree->addSubview(leaf);
    Properties::setIsSkeletonable(*tree, each.skeletonable);
    Properties::setIsSkeletonable(*leaf, true);
    NotificationLog log;

    each.calls(*tree);

    EXPECT_EQ(log.names(), each.expected) << each.name;
    for (const auto& object : log.objects()) {
      // Every notification carries the root as its object, never a leaf.
      EXPECT_EQ(object, tree) << each.name << ": the root is the object";
    }
  }
}

TEST_F(SkeletonFlowTest, TheFlowDelegateLivesFromANotifyingShowToTheHideOfAnActiveRoot) {
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  // A show with false makes no flow delegate.
  EXPECT_EQ(Properties::skeletonFlowDelegate(*root), nullptr);
  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());

  SkeletonFlow::showSkeleton(*root, solidConfig(), true);
  EXPECT_NE(Properties::skeletonFlowDelegate(*root), nullptr);
  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());
  // The hide of the active root releases the delegate.
  EXPECT_EQ(Properties::skeletonFlowDelegate(*root), nullptr);
}

TEST_F(SkeletonFlowTest, AViewMarkedToStepAsideIsHiddenWhileTheSkeletonShows) {
  for (const bool skeletonable : {true, false}) {
    const char* where = skeletonable ? "skeletonable" : "not skeletonable";
    const auto tree = make<UIView>(CGRect{0, 0, 200, 100});
    const auto leaf = make<UIView>(CGRect{0, 0, 50, 50});
    tree->addSubview(leaf);
    Properties::setIsSkeletonable(*tree, skeletonable);
    Properties::setIsSkeletonable(*leaf, true);
    Properties::setIsHiddenWhenSkeletonIsActive(*tree, true);
    Properties::setIsHiddenWhenSkeletonIsActive(*leaf, true);

    SkeletonFlow::showSkeleton(*tree, solidConfig(), true);
    // The tree is hidden whether or not it is itself skeletonable.
    EXPECT_TRUE(tree->isHidden()) << where;
    SkeletonFlow::hideSkeleton(*tree, false, SkeletonTransitionStyle::none());

    EXPECT_FALSE(tree->isHidden()) << where;
    // After the hide, neither the tree nor its leaf stays hidden.
    EXPECT_FALSE(leaf->isHidden()) << where;
  }
}

TEST_F(SkeletonFlowTest, HooksComeInAfterAHundredthOfASecondAndResizePlaceholdersAtLayout) {
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  // The hooks are not installed at once; they wait for the clock.
  EXPECT_FALSE(SkeletonHooks::areInstalled());

  avatar->setFrame({16, 50, 80, 80});
  root->layoutIfNeeded();
  // Without hooks, a layout pass leaves the placeholder at the old 64.
  EXPECT_EQ(placeholderOf(*avatar)->bounds().size.width, 64) << "no hook yet";

  clock.advance(0.01);
  EXPECT_TRUE(SkeletonHooks::areInstalled());
  // Installing the hooks lays out the shown skeleton at once, picking up the 80 set before.
  EXPECT_EQ(placeholderOf(*avatar)->bounds().size.width, 80) << "the shown view lays its skeleton out at once";

  avatar->setFrame({16, 50, 96, 96});
  avatar->setNeedsLayout();
  window->layoutIfNeeded();
  // Once installed, an ordinary window layout pass keeps the placeholder at the view's size.
  EXPECT_EQ(placeholderOf(*avatar)->bounds().size.width, 96);
}

TEST_F(SkeletonFlowTest, HooksStayWhileAnotherTreeIsSkeletonisedAndGoWithTheLast) {
  const auto other = otherTree();
  const auto otherLeaf = other->subviews().front();
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  SkeletonFlow::showSkeleton(*other, solidConfig(), false);
  clock.advance(0.01);
  ASSERT_TRUE(SkeletonHooks::areInstalled());

  // While another tree stays active, hiding root removes no hooks.
  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());
  clock.advance(0.01);
  EXPECT_TRUE(SkeletonHooks::areInstalled());
  otherLeaf->setFrame({10, 10, 120, 30});
  otherLeaf->setNeedsLayout();
  window->layoutIfNeeded();
  EXPECT_EQ(placeholderOf(*otherLeaf)->bounds().size.width, 120) << "the other tree still follows its layout";

  SkeletonFlow::hideSkeleton(*other, false, SkeletonTransitionStyle::none());
  clock.advance(0.01);
  // Hiding the last active tree removes the hooks after the same hundredth of a second.
  EXPECT_FALSE(SkeletonHooks::areInstalled());
}

TEST_F(SkeletonFlowTest, ATreeGoneWhileSkeletonisedKeepsNoHooksIn) {
  auto other = otherTree();
  SkeletonFlow::showSkeleton(*other, solidConfig(), false);
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  clock.advance(0.01);
  other->removeFromSuperview();
  // The tree is destroyed while still skeletonised, so it is never hidden.
  other.reset();

  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());
  clock.advance(0.01);

  // The destroyed tree does not keep the hooks in after root, the only one hidden, goes.
  EXPECT_FALSE(SkeletonHooks::areInstalled());
}

// A sliding placeholder waits for its endless animation, which only ends
// when the placeholder leaves the tree; a window that goes away while its
// placeholders slide takes them and what waits for them along.
TEST_F(SkeletonFlowTest, AWindowGoneWhileItsPlaceholdersSlideLeavesNothingBehind) {
  auto closed = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  closed->setHidden(false);
  auto leaf = make<UIView>(CGRect{10, 10, 80, 30});
  closed->addSubview(leaf);
  Properties::setIsSkeletonable(*closed, true);
  Properties::setIsSkeletonable(*leaf, true);
  SkeletonFlow::showSkeleton(*closed, cabinetConfig(), false);
  // 0.3 seconds lets the sliding animation start.
  clock.advance(0.3);
  ASSERT_TRUE(Properties::isSkeletonAnimated(*leaf));
  const std::weak_ptr<platform::CALayer> placeholder = Properties::skeletonLayer(*leaf)->maskLayer;
  // The test drops its own strong reference, so only the window holds the leaf.
  const std::weak_ptr<UIView> gone = std::exchange(leaf, nullptr);

  closed.reset();
  clock.runReady();

  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(placeholder.expired());
  // No skeleton status is left on for any view.
  EXPECT_FALSE(Properties::isAnyStatusOn());
}

TEST_F(SkeletonFlowTest, ATreeShownAgainBeforeTheHooksGoKeepsThem) {
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  clock.advance(0.01);

  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());
  // Showing again before the pending removal runs keeps the hooks.
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  clock.advance(0.01);

  EXPECT_TRUE(SkeletonHooks::areInstalled());
}

TEST_F(SkeletonFlowTest, AChangeToDarkRecoloursThePlaceholders) {
  SkeletonFlow::showSkeleton(*root, solidConfig(), false);
  clock.advance(0.01);
  const auto light = placeholderOf(*avatar)->backgroundColor();

  window->setOverrideUserInterfaceStyle(platform::UIUserInterfaceStyle::dark);
  // Queued work runs so the trait change reaches the placeholders.
  clock.runReady();

  // The expected colour is the shared tint resolved for the avatar's traits, now dark.
  const auto dark = SkeletonAppearance::shared().tintColor->resolvedColor(avatar->traitCollection())->cgColor();
  EXPECT_FALSE(platform::CGColorEqualToColor(light, dark));
  EXPECT_TRUE(platform::CGColorEqualToColor(placeholderOf(*avatar)->backgroundColor(), dark));
}

// As when a table that stays skeletonised lays out a row whose skeleton fades out.
TEST_F(SkeletonFlowTest, ALayoutPassLeavesAPlaceholderThatFadesOutStill) {
  SkeletonFlow::showSkeleton(*root, cabinetConfig(), false);
  clock.advance(0.3);
  const auto mask = placeholderOf(*avatar);
  ASSERT_NE(mask->animation("skeletonAnimation"), nullptr);

  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::crossDissolve(0.25));
  // 0.1 seconds into a 0.25-second dissolve, the placeholder is still fading out.
  clock.advance(0.1);
  SkeletonFlow::layoutSkeletonIfNeeded(*root);

  // The layout pass does not restart the animation on the fading placeholder.
  EXPECT_EQ(mask->animation("skeletonAnimation"), nullptr);
  EXPECT_FALSE(Properties::isSkeletonAnimated(*avatar));
}

TEST_F(SkeletonFlowTest, AnUpdateToTheOtherTypeReplacesThePlaceholderAndAHideTakesThatOff) {
  struct Case {
    const char* name;
    SkeletonType from;
    SkeletonTransitionStyle transition;
  };
  const Case cases[] = {
      {"solid to gradient at once", SkeletonType::solid, SkeletonTransitionStyle::none()},
      {"gradient to solid at once", SkeletonType::gradient, SkeletonTransitionStyle::none()},
      {"solid to gradient dissolving", SkeletonType::solid, SkeletonTransitionStyle::crossDissolve(0.25)},
      {"gradient to solid dissolving", SkeletonType::gradient, SkeletonTransitionStyle::crossDissolve(0.25)},
  };
  // A gradient config also takes the appearance's gradient colours.
  const auto configOf = [](SkeletonType type, SkeletonTransitionStyle transition) {
    SkeletonConfig config = solidConfig(transition);
    config.type = type;
    if (type == SkeletonType::gradient) {
      config.colors = SkeletonAppearance::shared().gradient.gradientColors;
    }
    return config;
  };
  for (const Case& each : cases) {
    const SkeletonType to = each.from == SkeletonType::solid ? SkeletonType::gradient : SkeletonType::solid;
    SkeletonFlow::showSkeleton(*root, configOf(each.from, each.transition), false);
    const auto first = placeholderOf(*avatar);

    SkeletonFlow::updateSkeleton(*root, configOf(to, each.transition), false);
    // 0.3 seconds lets a 0.25-second dissolve finish.
    clock.advance(0.3);

    const auto replaced = placeholderOf(*avatar);
    ASSERT_NE(replaced, nullptr) << each.name;
    EXPECT_NE(replaced, first) << each.name;
    EXPECT_EQ(Properties::skeletonLayer(*avatar)->type(), to) << each.name;
    // The replaced placeholder has left the layer tree, and the tree stays active with the new
    // one.
    EXPECT_EQ(first->superlayer(), nullptr) << each.name;
    EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*root)) << each.name;

    SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());

    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*root)) << each.name;
    EXPECT_EQ(replaced->superlayer(), nullptr) << each.name;
    // The hide removes the new placeholder as well, leaving the avatar's layer with no sublayers.
    EXPECT_TRUE(avatar->layer()->sublayers().empty()) << each.name;
    EXPECT_EQ(placeholderOf(*avatar), nullptr) << each.name;
  }
}

TEST_F(SkeletonFlowTest, AHideCancelsAShowWaitingToStart) {
  const auto waiting = std::make_shared<platform::DispatchWorkItem>([] {});
  // The work item does nothing; only its cancellation is checked.
  Properties::setDelayedShowSkeletonWorkItem(*root, waiting);

  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());

  EXPECT_TRUE(waiting->isCancelled());
}

TEST_F(SkeletonFlowTest, TheAnimationRestartsWhenTheAppComesBackFromTheBackground) {
  testing::TemporaryDevice device;
  const auto defaults = platform::UserDefaults::standard();
  const auto& center = NotificationCenter::defaultCenter();
  const auto post = [&](std::string_view name) { center->post(std::string(name)); };
  SkeletonFlow::showSkeleton(*root, solidConfig(SkeletonTransitionStyle::none(), true), true);
  clock.runReady();
  ASSERT_NE(placeholderOf(*avatar)->animation("skeletonAnimation"), nullptr);

  post(platform::UIApplication::didEnterBackgroundNotification);
  // Going to the background records in the user defaults that the skeleton must animate again.
  EXPECT_TRUE(defaults->boolForKey(SkeletonApplicationState::needAnimateSkeletonKey));
  placeholderOf(*avatar)->removeAllAnimations();
  post(platform::UIApplication::didBecomeActiveNotification);
  // The animation removed by hand is added back when the app becomes active.
  EXPECT_NE(placeholderOf(*avatar)->animation("skeletonAnimation"), nullptr);

  post(platform::UIApplication::willTerminateNotification);
  // Termination clears the flag.
  EXPECT_FALSE(defaults->boolForKey(SkeletonApplicationState::needAnimateSkeletonKey));

  // Hidden, the root follows the app no more.
  SkeletonFlow::hideSkeleton(*root, false, SkeletonTransitionStyle::none());
  // The flag is set by hand, so only its value after the post is checked.
  defaults->set(true, SkeletonApplicationState::needAnimateSkeletonKey);
  post(platform::UIApplication::didEnterBackgroundNotification);
  EXPECT_TRUE(defaults->boolForKey(SkeletonApplicationState::needAnimateSkeletonKey));
}

TEST_F(SkeletonFlowTest, TheWalkTakesArrangedViewsContentViewsAndTheCellsOfATableInAWindow) {
  const auto stack = make<platform::UIStackView>();
  const auto arranged = make<UIView>();
  stack->addArrangedSubview(arranged);
  // A stack view yields its arranged subviews.
  EXPECT_EQ(SkeletonChildren::subviewsToSkeleton(*stack), std::vector<std::shared_ptr<UIView>>{arranged});

  const auto table = make<platform::UITableView>(CGRect{0, 0, 390, 300});
  const auto wrapper = make<platform::UITableViewWrapperView>();
  const auto wrapped = make<UIView>();
  const auto direct = make<UIView>();
  wrapper->addSubview(wrapped);
  table->addSubview(wrapper);
  table->addSubview(direct);
  // Outside a window, a table yields no children.
  EXPECT_TRUE(SkeletonChildren::subviewsToSkeleton(*table).empty()) << "out of a window";
  window->addSubview(table);
  const auto children = SkeletonChildren::subviewsToSkeleton(*table);
  EXPECT_NE(std::find(children.begin(), children.end(), wrapped), children.end());
  EXPECT_NE(std::find(children.begin(), children.end(), direct), children.end());
  // In a window, the table yields the views inside its wrapper and its direct subviews, but not
  // the wrapper itself.
  EXPECT_EQ(std::find(children.begin(), children.end(), wrapper), children.end());

  const auto cell = make<platform::UITableViewCell>();
  const auto content = make<UIView>();
  cell->contentView()->addSubview(content);
  Properties::setIsSkeletonable(*content, true);
  // A cell yields the skeletonable views in its content view.
  EXPECT_EQ(SkeletonChildren::subviewsSkeletonables(*cell), std::vector<std::shared_ptr<UIView>>{content});
}

}  // namespace
}  // namespace morvik
