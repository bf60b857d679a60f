/*
 * Implements the person's reading, tapping and typing by walking the window's view tree. Each
 * query first commits pending layout through UIUpdateCycle, so positions and visibility match what
 * would be drawn. Searches run through subviews last first, so the first match is the topmost.
 * Taps are a touch that begins and then ends. The main loop pumps in between, so timers and posted
 * work run while the finger is down.
 */
#include "examples/simulated-phone/Person.h"

#include <chrono>
#include <functional>
#include <optional>

#include "platform/dispatch/MainLoop.h"
#include "platform/quartzcore/CABase.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/touches/UIEvent.h"
#include "platform/uikit/touches/UITouch.h"
#include "tools/scripted-user/DrawnPageControls.h"

namespace simulatedphone {
namespace {

// About as long as a finger rests on the glass in a tap.
constexpr std::chrono::milliseconds touchDuration{80};

// A view counts as visible only if neither it nor any ancestor up to the root is hidden or has an
// alpha of zero or less.
bool isVisible(const platform::UIView& view) {
  for (const platform::UIView* shown = &view; shown != nullptr; shown = shown->superview().get()) {
    if (shown->isHidden() || shown->alpha() <= 0) {
      return false;
    }
  }
  return true;
}

// Only buttons (their current title) and labels (their text) show text. Every other view yields
// nullopt and never matches.
std::optional<std::string> shownText(const platform::UIView& view) {
  if (const auto* button = dynamic_cast<const platform::UIButton*>(&view)) {
    return button->currentTitle();
  }
  if (const auto* label = dynamic_cast<const platform::UILabel*>(&view)) {
    return label->text();
  }
  return std::nullopt;
}

// The topmost visible view showing `text`: later subviews lie above earlier ones.
const platform::UIView* findText(const platform::UIView& view, const std::string& text) {
  const auto& subviews = view.subviews();
  // Descendants are searched before the view itself, and later siblings before earlier ones. A
  // label inside a button is therefore found before the button.
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    if (const platform::UIView* found = findText(**subview, text)) {
      return found;
    }
  }
  // A view that matches the text but is not visible is skipped, and the search goes on among its
  // earlier siblings.
  return shownText(view) == text && isVisible(view) ? &view : nullptr;
}

// The topmost visible web view under `view` of which `wanted` holds.
std::shared_ptr<platform::WKWebView> findWebView(const platform::UIView& view,
                                                 const std::function<bool(const platform::WKWebView&)>& wanted) {
  const auto& subviews = view.subviews();
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    if (auto found = findWebView(**subview, wanted)) {
      return found;
    }
    // A web view's own subviews are searched first. The web view itself is returned only if the
    // predicate holds and it is visible.
    const auto webView = std::dynamic_pointer_cast<platform::WKWebView>(*subview);
    if (webView && wanted(*webView) && isVisible(*webView)) {
      return webView;
    }
  }
  return nullptr;
}

// A page counts as loaded only when loading has stopped and both page data and a URL exist. A web
// view still loading its first page is not seen.
bool showsALoadedPage(const platform::WKWebView& webView) {
  return !webView.isLoading() && webView.pageData() && webView.url();
}

// A keyboard sends a key's text at a time: a character, all its UTF-8 bytes.
std::vector<std::string> keys(const std::string& text) {
  std::vector<std::string> pressed;
  for (const char byte : text) {
    // UTF-8 continuation bytes (10xxxxxx) join the previous key. "aé" (61 C3 A9) gives the keys
    // "a" and "é". A continuation byte with no key before it becomes a key of its own.
    const bool continues = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    if (continues && !pressed.empty()) {
      pressed.back() += byte;
    } else {
      pressed.emplace_back(1, byte);
    }
  }
  return pressed;
}

}  // namespace

std::shared_ptr<platform::WKWebView> Person::seenWebView() const {
  platform::UIUpdateCycle::commit();
  return findWebView(*window_, showsALoadedPage);
}

std::optional<Person::WebPage> Person::seenWebPage() const {
  const auto webView = seenWebView();
  if (!webView) {
    return std::nullopt;
  }
  // The page's bytes are copied into the html string as they are, without decoding.
  const platform::Data page = *webView->pageData();
  return WebPage{*webView->url(), webView->title().value_or(""),
                 std::string(reinterpret_cast<const char*>(page.bytes()), page.count())};
}

std::vector<platform::CGPoint> Person::controlsOn(const platform::WKWebView& webView) const {
  platform::UIUpdateCycle::commit();
  // The controls are found down the web view's vertical midline, then converted from its
  // coordinates to the window's.
  std::vector<platform::CGPoint> controls = morvik::scripted::controlsAlong(webView, webView.bounds().midX());
  for (platform::CGPoint& control : controls) {
    control = webView.convertTo(control, window_.get());
  }
  return controls;
}

bool Person::sees(const std::string& text) const {
  platform::UIUpdateCycle::commit();
  return findText(*window_, text) != nullptr;
}

void Person::tap(platform::CGPoint windowPoint) const {
  platform::UIUpdateCycle::commit();
  // The touch starts at the current media time, and the window delivers it through its hit test.
  const auto touch = platform::make<platform::UITouch>(window_, nullptr, windowPoint, platform::CACurrentMediaTime());
  window_->sendEvent(platform::UIEvent({touch}, touch->timestamp()));
  const auto lift = std::chrono::steady_clock::now() + touchDuration;
  // The loop is pumped for about touchDuration, bounded by twice that.
  platform::MainLoop::shared().pumpUntil([&] { return std::chrono::steady_clock::now() >= lift; }, touchDuration * 2);
  // The same touch object ends at the same point, so the view that received the touch gets it as a
  // completed tap.
  touch->update(platform::UITouchPhase::ended, windowPoint, platform::CACurrentMediaTime());
  window_->sendEvent(platform::UIEvent({touch}, touch->timestamp()));
}

void Person::tap(const platform::UIView& view) const {
  platform::UIUpdateCycle::commit();
  const platform::CGRect bounds = view.bounds();
  // The point tapped is the centre of the view's bounds, converted to window coordinates. Whatever
  // the hit test finds there receives the tap, even another view lying on top.
  tap(view.convertTo(platform::CGPoint{bounds.midX(), bounds.midY()}, window_.get()));
}

bool Person::tapText(const std::string& text) const {
  platform::UIUpdateCycle::commit();
  const platform::UIView* view = findText(*window_, text);
  if (view != nullptr) {
    tap(*view);
  }
  return view != nullptr;
}

bool Person::type(const std::string& text) const {
  // This search looks for a focused field rather than a loaded page, so typing does not wait for
  // the page check.
  const auto webView =
      findWebView(*window_, [](const platform::WKWebView& candidate) { return candidate.hasFocusedField(); });
  if (!webView) {
    return false;
  }
  // Keys are inserted one by one into the web view, in order.
  for (const std::string& key : keys(text)) {
    webView->insertText(key);
  }
  return true;
}

}  // namespace simulatedphone
