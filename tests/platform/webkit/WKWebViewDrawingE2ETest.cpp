/*
 * Drives a web view that fills a key, visible window against a loopback HTTPS server, with each
 * test setting the server's answers per path. The tests check what a person would see and do:
 * rendered pixels and a snapshot, taps and typed text reaching the navigation delegate as policy
 * entries and a form post, a drag scrolling the page, and an oversized answer failing. The fixture
 * makes the delegate's challenge accept the loopback root, loads a path, and pumps the main-loop
 * clock until the delegate's log ends in the wanted entry. Server requests are counted by path to
 * show what was fetched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/urlsession/URLError.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "platform/uikit/scroll/UIScrollView.h"
#include "platform/webkit/WKWebView.h"
#include "tests/platform/webkit/RecordingNavigationDelegate.h"
#include "tests/support/LoopbackNetwork.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/TouchDriver.h"

// The web view as a person meets it, against a loopback HTTPS server: the
// page drawn with its pictures, taps on its links and buttons going to the
// navigation delegate, typing into its fields, a finger scrolling it.
namespace platform {
namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::LoopbackNetwork;
using webkittest::RecordingNavigationDelegate;

constexpr const char* kHost = "id.stand.test";

std::string page(const std::string& path) { return LoopbackNetwork::url(kHost, path); }
URL url(const std::string& text) { return *URL::fromString(text); }

// Wraps the body in a UTF-8 page whose style makes each .row element a block 60 points high with
// no margin, so the tap and scroll tests can find elements by their y coordinate.
FixtureAnswer html(const std::string& body) {
  return FixtureAnswer::text(200,
                             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                             "body { margin: 0; font-size: 17px; color: #080808; }"
                             ".row { display: block; height: 60px; margin: 0; }"
                             "</style></head><body>" +
                                 body + "</body></html>",
                             "text/html; charset=utf-8");
}

// A PNG of one colour.
std::string picture(int width, int height, std::uint32_t argb) {
  // Every pixel gets the same ARGB value, and scale 1 makes width and height pixel counts.
  const RenderedImage image(width, height, 1, RenderedImage::Pixels(static_cast<std::size_t>(width * height), argb));
  return std::string(image.pngData().value().stringView());
}

class WKWebViewDrawingE2ETest : public morvik::testing::MainLoopTest {
protected:
  WKWebViewDrawingE2ETest() {
    // Accepts server certificates that chain to the loopback PKI's shipped root, so loads in these
    // tests pass their TLS challenge.
    delegate->challenge = webkittest::shippedAnchorCheck(network.pki().shippedRoot().certificateDer());
    webView->setNavigationDelegate(delegate);
    // The web view and window are both 390 by 700 at the origin, so window points given to the
    // touch driver and the renderer equal web view points.
    window->addSubview(webView);
    window->makeKeyAndVisible();
  }

  void loadAndWait(const std::string& path) {
    webView->load(URLRequest(url(page(path))));
    // The finish entry names the loaded URL, so this returns only after that page, and not an
    // earlier one, has finished.
    waitForLog("finish @ " + page(path));
  }
  void waitForLog(const std::string& entry) {
    // Only the last entry is compared, so a matching entry that is followed by others does not end
    // the wait; runReady then drains work that is already queued.
    clock.pumpUntil([&] { return !delegate->log.empty() && delegate->log.back() == entry; });
    clock.runReady();
  }
  std::size_t requestsTo(const std::string& path) {
    std::size_t count = 0;
    for (const auto& request : network.server().requests()) {
      // Matches on path alone, across hosts and methods.
      count += request.path() == path ? 1 : 0;
    }
    return count;
  }

  LoopbackNetwork network{{kHost}};
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 390, 700});
  // A non-persistent data store keeps cookies and cache from carrying over between tests.
  std::shared_ptr<WKWebView> webView = make<WKWebView>(CGRect{0, 0, 390, 700}, [] {
    auto configuration = make<WKWebViewConfiguration>();
    configuration->setWebsiteDataStore(WKWebsiteDataStore::nonPersistent());
    return configuration;
  }());
  std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
  morvik::testing::TouchDriver finger{window};
};

TEST_F(WKWebViewDrawingE2ETest, ThePageIsDrawnWithItsStyleSheetAndThePicturesThatLoadAndNothingForThoseThatDoNot) {
  network.server().answer("/green.png", FixtureAnswer::text(200, picture(60, 40, 0xFF21A038), "image/png"));
  network.server().answer("/garbage.png", FixtureAnswer::text(200, "\x89PNG not really", "image/png"));
  network.server().answer("/tile.png", FixtureAnswer::text(200, picture(4, 4, 0xFF1E6DFE), "image/png"));
  network.server().answer(
      "/style.css", FixtureAnswer::text(200, "h1 { color: #21a038; border-bottom: 3px solid #fe6d1e; }", "text/css"));
  network.server().answer("/page", html(R"html(<link rel="stylesheet" href="/style.css">
<h1 style="margin: 16px; font-size: 28px">Drawn page</h1>
<p style="margin: 0 16px">Text with <b>bold</b>, <i>italic</i> and <a href="/next">a link</a>.</p>
<ul><li>first</li><li>second</li></ul>
<div style="margin: 16px; padding: 8px; border: 2px solid #767676; border-radius: 8px; background-color: #f2f3f5">
  <img src="/green.png"> <img src="/missing.png" width="30" height="30"> <img src="/garbage.png">
</div>
<div style="margin: 16px; height: 20px; background-image: url(/tile.png)"></div>
<form style="margin: 16px"><input name="q" placeholder="Search"> <input type="submit" value="Find"></form>)html"));

  loadAndWait("/page");
  // Until what arrives is drawn (the heading's rule from the style sheet, the picture, the tiles)
  // and both pictures that fail have been asked for.
  const auto drawnAt = [&](CGPoint point) { return ViewRenderer::render(*window, 1).pixelAtPoint(point); };
  // The pixel targets come from the hex colours: the heading border #fe6d1e is 254,109,30, the
  // green picture 0xFF21A038 is 33,160,56, and the tile 0xFF1E6DFE is 30,109,254. Rendering at
  // scale 1 makes points and pixels coincide.
  clock.pumpUntil([&] {
    return drawnAt({195, 50}) == RenderedImage::Pixel{254, 109, 30, 255} &&
           drawnAt({40, 195}) == RenderedImage::Pixel{33, 160, 56, 255} &&
           drawnAt({195, 272}) == RenderedImage::Pixel{30, 109, 254, 255} && requestsTo("/garbage.png") == 1 &&
           requestsTo("/missing.png") == 1;
  });
  clock.advance(0.1);
  // Rendered again at scale 2 to compare with the @2x snapshot file.
  const RenderedImage drawn = ViewRenderer::render(*window, 2);

  EXPECT_TRUE(morvik::testing::matchesSnapshot(drawn, "tests/platform/webkit/snapshots/drawn-page@2x.png", 8));
  // Each failing picture still has exactly one request after the extra clock time, so a picture
  // that fails is not asked for again.
  EXPECT_EQ(requestsTo("/missing.png"), 1u);
  EXPECT_EQ(requestsTo("/garbage.png"), 1u);
}

TEST_F(WKWebViewDrawingE2ETest, TapsOnALinkAndASubmitButtonAndTypingGoThroughTheNavigationDelegate) {
  network.server().answer("/page", html(R"(<a class="row" href="/next" style="background-color: #eee">Next</a>
<form method="post" action="/send"><input class="row" name="login"><input type="hidden" name="step" value="1">
<button class="row" type="submit">Sign in</button></form>)"));
  network.server().answer("/send", html("<p>Sent</p>"));
  // Link activations are cancelled and everything else is allowed, so the link tap shows up as a
  // policy entry but /next is never fetched.
  delegate->policy = [](const WKNavigationAction& action) {
    return action.navigationType() == WKNavigationType::linkActivated ? WKNavigationActionPolicy::cancel
                                                                      : WKNavigationActionPolicy::allow;
  };
  loadAndWait("/page");

  // Rows are 60 high from y 0: y 30 hits the link, y 90 the login field and y 150 the button. The
  // hidden input takes no space.
  finger.tap({100, 30});
  // Lets the link's policy run before the field is tapped, so its log entry comes before the
  // form's.
  clock.runReady();
  finger.tap({100, 90});
  webView->insertText("démo");
  webView->deleteBackward();
  // Typing "démo", deleting its last character and adding "o user" leaves "démo user". The form
  // encodes that as d%C3%A9mo+user: é as its two UTF-8 bytes, and the space as a plus.
  webView->insertText("o user");
  finger.tap({100, 150});
  waitForLog("finish @ " + page("/send"));

  // The first load leaves five entries (policy, start, challenge, commit, finish), so indexes 5
  // and 6 are the two taps' policies.
  const std::vector<std::string> taps(delegate->log.begin() + 5, delegate->log.begin() + 7);
  EXPECT_EQ(taps, (std::vector<std::string>{"policy link " + page("/next") + " @ " + page("/page"),
                                            "policy form " + page("/send") + " @ " + page("/page")}));
  ASSERT_EQ(requestsTo("/send"), 1u);
  for (const auto& request : network.server().requests()) {
    if (request.path() == "/send") {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
      EXPECT_EQ(request.body, "login=d%C3%A9mo+user&step=1");
    }
  }
  EXPECT_EQ(requestsTo("/next"), 0u);
}

TEST_F(WKWebViewDrawingE2ETest, AFingerScrollsALongPageAndATapThenHitsWhatItShows) {
  std::string body;
  for (int index = 0; index < 40; ++index) {
    body += "<a class=\"row\" href=\"/row" + std::to_string(index) + "\">Row " + std::to_string(index) + "</a>";
  }
  // Forty rows of 60 points make the content 2400 points high, which the assertion after loading
  // checks.
  network.server().answer("/long", html(body));
  delegate->policy = [](const WKNavigationAction& action) {
    return action.navigationType() == WKNavigationType::linkActivated ? WKNavigationActionPolicy::cancel
                                                                      : WKNavigationActionPolicy::allow;
  };
  loadAndWait("/long");
  ASSERT_EQ(webView->scrollView()->contentSize().height, 40 * 60);

  // Ten moves of 50 points drag the finger from y 600 up to y 100 with an upward velocity. Lifting
  // with zero velocity and then two seconds of clock let the scroll settle before the offset is
  // read.
  finger.touchDown({195, 600});
  for (int step = 1; step <= 10; ++step) {
    finger.move({195, 600 - 50.0 * step}, CGPoint{0, -3000});
  }
  finger.lift(CGPoint{0, 0});
  clock.advance(2);
  const CGFloat offset = webView->scrollView()->contentOffset().y;
  finger.tap({195, 30});
  clock.runReady();

  EXPECT_GE(offset, 400);
  // A tap at window y 30 lands at content y offset + 30; with an offset of 450 that is 480 / 60,
  // which is row 8.
  const int row = static_cast<int>((offset + 30) / 60);
  EXPECT_EQ(delegate->log.back(), "policy link " + page("/row" + std::to_string(row)) + " @ " + page("/long"));
}

TEST_F(WKWebViewDrawingE2ETest, APageLongerThanTheWebViewReadsFailsAndTheShownPageStays) {
  network.server().answer("/page", html("<p>Shown</p>"));
  // One byte more than 8 MiB of body.
  network.server().answer("/huge", FixtureAnswer::text(200, std::string(8 * 1024 * 1024 + 1, 'x'), "text/html"));
  loadAndWait("/page");

  webView->load(URLRequest(url(page("/huge"))));
  // The log cannot be empty here because the first load already filled it.
  clock.pumpUntil([&] { return delegate->log.back().starts_with("fail"); });

  // The failure is reported at /page, the URL still shown, and the web view's URL stays there.
  EXPECT_EQ(delegate->log.back(), "fail " + std::to_string(NSURLErrorDataLengthExceedsMaximum) + " @ " + page("/page"));
  EXPECT_EQ(webView->url(), url(page("/page")));
}

}  // namespace
}  // namespace platform
