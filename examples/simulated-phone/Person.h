#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/webkit/WKWebView.h"

namespace simulatedphone {

// The person holding the phone, at the application's window: reads what it
// shows and taps it, finding a control as a person does, by the text on it.
// Each touch goes through the window's event delivery, as the system's do,
// so what answers is whatever the window's hit test finds there. Main
// thread only.
class Person {
public:
  // A web page on the screen: where it came from, its title and its markup.
  struct WebPage {
    platform::URL url;
    std::string title;
    std::string html;
  };

  explicit Person(std::shared_ptr<platform::UIWindow> window) : window_(std::move(window)) {}

  // Whether a visible button or label shows `text`.
  bool sees(const std::string& text) const;
  // The topmost visible web view that shows a page it finished loading.
  std::shared_ptr<platform::WKWebView> seenWebView() const;
  // That web view's page.
  std::optional<WebPage> seenWebPage() const;
  // The middle of each form control `webView` draws (a field with its label,
  // a button), read down the middle of the page, top first, as window points.
  std::vector<platform::CGPoint> controlsOn(const platform::WKWebView& webView) const;
  // Down and up at a point of the window, the main loop running between.
  void tap(platform::CGPoint windowPoint) const;
  void tap(const platform::UIView& view) const;
  // Taps the middle of the topmost visible button or label that shows
  // `text`; false, tapping nothing, when the screen shows no such text.
  bool tapText(const std::string& text) const;
  // Types `text` on the keyboard, a key at a time, into the field that has
  // the focus in the topmost visible web view with one; false, typing
  // nothing, when no field has the focus.
  bool type(const std::string& text) const;

private:
  std::shared_ptr<platform::UIWindow> window_;
};

}  // namespace simulatedphone
