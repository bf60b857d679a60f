/*
 * Runs SFSafariViewController end to end against a loopback HTTPS server whose identity for kHost
 * is the system-trusted leaf. The browser is presented from the root of a 390×700 key window, and
 * the main loop is pumped until its web view has page data and has stopped loading. The window is
 * then rendered at scale 2 and compared with a stored snapshot. A simulated finger taps Done, and
 * the test checks the host label, a single delegate finish and that the root no longer presents
 * anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/safariservices/SFSafariViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/TouchDriver.h"

// The in-app browser against a loopback HTTPS server whose certificate the
// system trusts: it loads and draws its page under its own bar, and its
// Done closes it.
namespace platform {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;

constexpr const char* kHost = "partner.stand.test";

class Finished : public SFSafariViewControllerDelegate {
public:
  // Counts finish calls, so the test can check that one tap on Done reports exactly once.
  void safariViewControllerDidFinish(SFSafariViewController&) override { ++count; }
  int count = 0;
};

class SFSafariViewControllerE2ETest : public morvik::testing::MainLoopTest {
protected:
  SFSafariViewControllerE2ETest() {
    // The server answers for kHost with a leaf issued under the system root, so the browser's load
    // needs no extra anchors.
    network.server().addIdentity(kHost, network.pki().systemLeaf());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }

  LoopbackNetwork network{{kHost}};
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 390, 700});
  std::shared_ptr<UIViewController> root = make<UIViewController>();
};

TEST_F(SFSafariViewControllerE2ETest, PresentedItLoadsAndDrawsItsPageUnderItsBarAndDoneClosesIt) {
  network.server().answer("/offer", FixtureAnswer::text(200, R"(<html><head><style>
body { margin: 0; padding: 24px 16px; background-color: #fff5ec; font-family: sans-serif; }
h1 { margin: 0 0 12px 0; font-size: 24px; color: #fe6d1e; } p { margin: 0; font-size: 15px; color: #080808; }
</style></head><body><h1>Partner offer</h1><p>Opened in the in-app browser.</p></body></html>)",
                                                        "text/html"));
  const auto browser = make<SFSafariViewController>(*URL::fromString(LoopbackNetwork::url(kHost, "/offer")));
  browser->setPreferredControlTintColor(UIColor::withRed(0.13, 0.63, 0.22, 1));
  const auto finished = std::make_shared<Finished>();
  browser->setDelegate(finished);

  root->present(browser, false, nullptr);
  // Loading is asynchronous, so this pumps until page data exists and loading has stopped; the 0.1
  // s advance then gives the loop more time before the window is rendered.
  clock.pumpUntil(
      [&] { return browser->webView() && browser->webView()->pageData() && !browser->webView()->isLoading(); });
  clock.advance(0.1);
  const RenderedImage drawn = ViewRenderer::render(*window, 2);
  morvik::testing::TouchDriver finger(window);
  // Done's centre is taken from its bounds and converted to window coordinates (nullptr target),
  // so the finger taps where the button is drawn.
  const CGRect done = browser->doneButton()->bounds();
  finger.tap(browser->doneButton()->convertTo(CGPoint{done.midX(), done.midY()}, nullptr));
  clock.advance(1);

  // The snapshot was rendered before the tap, so it shows the loaded page; the 1 s advance after
  // the tap lets the dismissal finish before presentedViewController is read.
  EXPECT_TRUE(
      morvik::testing::matchesSnapshot(drawn, "tests/platform/safariservices/snapshots/in-app-browser@2x.png", 8));
  EXPECT_EQ(browser->hostLabel()->text(), kHost);
  EXPECT_EQ(finished->count, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace platform
