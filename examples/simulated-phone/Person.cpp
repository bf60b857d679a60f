#include "examples/simulated-phone/Person.h"

#include "platform/dispatch/MainLoop.h"
#include "platform/quartzcore/CABase.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/touches/UIEvent.h"
#include "platform/uikit/touches/UITouch.h"
#include "platform/webkit/WKWebView.h"

#include <chrono>
#include <optional>

namespace simulatedphone {
namespace {

// About as long as a finger rests on the glass in a tap.
constexpr std::chrono::milliseconds touchDuration{80};

bool isVisible(const platform::UIView& view) {
  for (const platform::UIView* shown = &view; shown != nullptr; shown = shown->superview().get()) {
    if (shown->isHidden() || shown->alpha() <= 0) {
      return false;
    }
  }
  return true;
}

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
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    if (const platform::UIView* found = findText(**subview, text)) {
      return found;
    }
  }
  return shownText(view) == text && isVisible(view) ? &view : nullptr;
}

// The topmost visible web view under `view` that shows a page it finished loading.
const platform::WKWebView* findWebPage(const platform::UIView& view) {
  const auto& subviews = view.subviews();
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    if (const platform::WKWebView* found = findWebPage(**subview)) {
      return found;
    }
  }
  const auto* webView = dynamic_cast<const platform::WKWebView*>(&view);
  return webView != nullptr && !webView->isLoading() && webView->pageData() && webView->url() && isVisible(view)
             ? webView
             : nullptr;
}

}  // namespace

std::optional<Person::WebPage> Person::seenWebPage() const {
  platform::UIUpdateCycle::commit();
  const platform::WKWebView* webView = findWebPage(*window_);
  if (webView == nullptr) {
    return std::nullopt;
  }
  const platform::Data page = *webView->pageData();
  return WebPage{*webView->url(), webView->title().value_or(""),
                 std::string(reinterpret_cast<const char*>(page.bytes()), page.count())};
}

bool Person::sees(const std::string& text) const {
  platform::UIUpdateCycle::commit();
  return findText(*window_, text) != nullptr;
}

void Person::tap(platform::CGPoint windowPoint) const {
  platform::UIUpdateCycle::commit();
  const auto touch = platform::make<platform::UITouch>(window_, nullptr, windowPoint, platform::CACurrentMediaTime());
  window_->sendEvent(platform::UIEvent({touch}, touch->timestamp()));
  const auto lift = std::chrono::steady_clock::now() + touchDuration;
  platform::MainLoop::shared().pumpUntil([&] { return std::chrono::steady_clock::now() >= lift; }, touchDuration * 2);
  touch->update(platform::UITouchPhase::ended, windowPoint, platform::CACurrentMediaTime());
  window_->sendEvent(platform::UIEvent({touch}, touch->timestamp()));
}

void Person::tap(const platform::UIView& view) const {
  platform::UIUpdateCycle::commit();
  const platform::CGRect bounds = view.bounds();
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

}  // namespace simulatedphone
