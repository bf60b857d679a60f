/*
 * Exercises the shared UIApplication and UIDevice through ApplicationDriver on the simulated main
 * loop. URL tests install apps and declare queried schemes. They then compare canOpenURL's
 * immediate answer with the result open passes to its completion once the main queue runs. The
 * lifecycle test listens on the default notification center while the driver's scene moves between
 * foreground and background. Other tests check scene order and status bar frames under scoped
 * screen profiles, the weakly held delegate, and the device's version, idiom and orientation.
 */
#include "platform/uikit/UIApplication.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/app/UIApplicationDelegate.h"
#include "platform/uikit/app/UIStatusBarManager.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedDeviceModel.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

using morvik::testing::ApplicationDriver;

// Dereferences the parsed URL without a check, so it takes only literals that parse.
URL url(const char* text) { return *URL::fromString(text); }

class UIApplicationTest : public morvik::testing::MainLoopTest {
protected:
  ApplicationDriver driver;
  // A reference to what shared() returns, so each test in the fixture uses that application
  // object.
  const std::shared_ptr<UIApplication>& application = UIApplication::shared();
};

TEST_F(UIApplicationTest, OnlyAnInstalledAndDeclaredSchemeCanBeOpenedButAnUndeclaredOneStillOpens) {
  driver.install("declaredbank");
  driver.install("undeclaredbank", true, false);
  // The declared list mixes letter case and names a scheme that no installed app has.
  application->setQueriedSchemes({"DeclaredBank", "absentbank"});

  const struct {
    const char* url;
    bool canOpen;
    bool opens;
  } cases[] = {
      {"declaredbank://login", true, true},     {"DECLAREDBANK://login", true, true},  // schemes compare without case
      {"undeclaredbank://login", false, true},  {"absentbank://login", false, false},  // declared, not installed
      {"https://example.org/page", true, true},  // the system browser, no declaration needed
      {"http://example.org/page", true, true},
  };
  // One result per open, filled in the order the completions run.
  std::vector<bool> results;
  for (const auto& row : cases) {
    // canOpenURL answers at once, from the installed apps and the declared schemes.
    EXPECT_EQ(application->canOpenURL(url(row.url)), row.canOpen) << row.url;
    application->open(url(row.url), {}, [&results](bool opened) { results.push_back(opened); });
  }
  EXPECT_TRUE(results.empty()) << "open completes later, on the main queue";
  // Draining the queue runs every open's completion in call order, so result i matches row i.
  clock.runReady();

  ASSERT_EQ(results.size(), std::size(cases));
  for (std::size_t index = 0; index < results.size(); ++index) {
    EXPECT_EQ(results[index], cases[index].opens) << cases[index].url;
  }
}

TEST_F(UIApplicationTest, EachOpenIsRecordedWithItsOptionsAndAnInstalledHandlerDecidesItsResult) {
  std::vector<std::string> handled;
  // The handler sees each https open, and its false becomes that open's result.
  application->installApplication("https", [&handled](const URL& opened) {
    handled.push_back(opened.absoluteString());
    return false;  // a browser that refuses
  });
  driver.install("closedbank", false);
  std::vector<bool> results;
  const auto record = [&results](bool opened) { results.push_back(opened); };

  // Only the first open carries options, and openedURLs keeps them with that entry.
  application->open(url("https://example.org/a"), {{"universalLinksOnly", "1"}}, record);
  application->open(url("closedbank://b"), {}, record);
  // Without a completion the open is still made and recorded, so three URLs appear but only two
  // results.
  application->open(url("closedbank://c"), {}, nullptr);
  clock.runReady();

  EXPECT_EQ(handled, std::vector<std::string>{"https://example.org/a"});
  // The https result is the handler's false. closedbank, installed with false, also reports false.
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  const auto opened = application->openedURLs();
  ASSERT_EQ(opened.size(), 3U);
  EXPECT_EQ(opened[0].options, (UIApplicationOpenExternalURLOptions{{"universalLinksOnly", "1"}}));
  EXPECT_EQ(driver.openedURLs(),
            (std::vector<std::string>{"https://example.org/a", "closedbank://b", "closedbank://c"}));
}

// Records the name of each lifecycle notification it receives, in arrival order.
class LifecycleListener {
public:
  void willResignActive() { heard.push_back("willResignActive"); }
  void didEnterBackground() { heard.push_back("didEnterBackground"); }
  void willEnterForeground() { heard.push_back("willEnterForeground"); }
  void didBecomeActive() { heard.push_back("didBecomeActive"); }
  void willTerminate() { heard.push_back("willTerminate"); }

  std::vector<std::string> heard;
};

TEST_F(UIApplicationTest, TheLifecycleMovesTheStateAndPostsItsNotificationsInOrder) {
  const auto listener = std::make_shared<LifecycleListener>();
  const auto& center = NotificationCenter::defaultCenter();
  // Each method is registered for its own notification, so heard shows the order in which they
  // were posted.
  center->addObserver(listener, &LifecycleListener::willResignActive,
                      std::string(UIApplication::willResignActiveNotification));
  center->addObserver(listener, &LifecycleListener::didEnterBackground,
                      std::string(UIApplication::didEnterBackgroundNotification));
  center->addObserver(listener, &LifecycleListener::willEnterForeground,
                      std::string(UIApplication::willEnterForegroundNotification));
  center->addObserver(listener, &LifecycleListener::didBecomeActive,
                      std::string(UIApplication::didBecomeActiveNotification));
  center->addObserver(listener, &LifecycleListener::willTerminate,
                      std::string(UIApplication::willTerminateNotification));
  // Connecting a foreground active scene makes the application active before any transition.
  driver.connectScene(UISceneActivationState::foregroundActive);
  const auto scene = application->connectedScenes().front();

  EXPECT_EQ(application->applicationState(), UIApplicationState::active);
  application->enterBackground();
  // A second move to the background posts nothing more, so the final list holds each notification
  // once.
  application->enterBackground();  // already there
  EXPECT_EQ(application->applicationState(), UIApplicationState::background);
  EXPECT_EQ(scene->activationState(), UISceneActivationState::background);
  // Returning posts will-enter-foreground, then did-become-active, and brings the scene back to
  // foregroundActive.
  application->enterForeground();
  EXPECT_EQ(application->applicationState(), UIApplicationState::active);
  EXPECT_EQ(scene->activationState(), UISceneActivationState::foregroundActive);
  application->terminate();

  EXPECT_EQ(listener->heard, (std::vector<std::string>{"willResignActive", "didEnterBackground", "willEnterForeground",
                                                       "didBecomeActive", "willTerminate"}));
  // Deregisters so notifications posted later on the default center no longer reach this listener.
  center->removeObserver(listener.get());
}

TEST_F(UIApplicationTest, ScenesKeepTheOrderTheyConnectedInAndAnswerTheirStatusBar) {
  // Under the 375 by 667 profile the status bar is 20 points high across the full width.
  const morvik::testing::ScopedScreen screen(UIDeviceProfile::phone375x667());
  const auto first = driver.connectScene(UISceneActivationState::foregroundInactive);
  const auto second = driver.connectScene(UISceneActivationState::foregroundActive);
  // Reconnecting an already connected scene neither duplicates it nor moves it to the end.
  application->connectScene(first->windowScene());  // connected already: stays first

  const auto scenes = application->connectedScenes();
  ASSERT_EQ(scenes.size(), 2U);
  EXPECT_EQ(scenes[0], first->windowScene());
  EXPECT_EQ(scenes[1], second->windowScene());
  // connectScene returns the window it made, which is that scene's key window.
  EXPECT_EQ(scenes[1]->keyWindow(), second);
  EXPECT_EQ(scenes[0]->statusBarManager()->statusBarFrame(), (CGRect{0, 0, 375, 20}));

  const morvik::testing::ScopedScreen notched(UIDeviceProfile::phone390x844());
  // Read again under a 390 by 844 profile, the frame is 47 high, so it follows the current screen
  // rather than the one at connection.
  EXPECT_EQ(scenes[0]->statusBarManager()->statusBarFrame().height(), 47);
}

TEST_F(UIApplicationTest, TheDelegateIsHeldWeaklyAndMayOrMayNotRespondToWindow) {
  {
    const auto plain = make<UIApplicationDelegate>();
    application->setDelegate(plain);
    // A delegate that does not respond to window answers nullopt, unlike one that responds with no
    // window.
    EXPECT_EQ(application->delegate()->window(), std::nullopt) << "does not respond to window";
  }
  // With its only strong reference gone, the delegate has gone too, because the application held
  // it weakly.
  EXPECT_EQ(application->delegate(), nullptr);

  const auto owning = make<UIWindowOwningApplicationDelegate>();
  application->setDelegate(owning);
  // This delegate responds to window but has none yet, so it answers an optional holding nullptr,
  // not nullopt.
  EXPECT_EQ(application->delegate()->window(), std::optional<std::shared_ptr<UIWindow>>(nullptr));
  const auto window = make<UIWindow>();
  owning->setWindow(window);
  EXPECT_EQ(application->delegate()->window(), window);
}

TEST_F(UIApplicationTest, TheDeviceAnswersItsModelVersionOrientationAndIdiom) {
  const auto& device = UIDevice::current();
  EXPECT_EQ(device->systemVersion(), "17.0");
  EXPECT_EQ(device->orientation(), UIDeviceOrientation::portrait);
  EXPECT_EQ(device->userInterfaceIdiom(), UIUserInterfaceIdiom::phone);
  {
    // The scoped model switches the idiom to pad only until it goes out of scope.
    const morvik::testing::ScopedDeviceModel tablet("iPad");
    EXPECT_EQ(device->userInterfaceIdiom(), UIUserInterfaceIdiom::pad);
  }
  device->setOrientation(UIDeviceOrientation::landscapeLeft);
  EXPECT_EQ(device->orientation(), UIDeviceOrientation::landscapeLeft);
  // Puts the orientation back, since the device from UIDevice::current() keeps it after this test.
  device->setOrientation(UIDeviceOrientation::portrait);
}

}  // namespace
}  // namespace platform
