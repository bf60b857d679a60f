#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/swift/Result.h"

namespace platform {
class WKNavigation;
class WKWebView;
}  // namespace platform

namespace morvik::scripted {

// A user at the web view who sends the first form of the page it shows,
// filled in with what the user types, as the page would (a form submission
// of the web view), without touching the drawn page (DrawnPageControls
// finds its controls for a person who does). Main thread only; one object
// per sign-in.
class WebViewUser {
public:
  // What the user types, by input name; the other fields keep the page's values.
  explicit WebViewUser(std::map<std::string, std::string> typedValues);

  // The navigation the form starts, or why there is none: no page, no form,
  // a form not sent by POST, or the form the user just sent shown again (a
  // refused password).
  platform::Result<std::shared_ptr<platform::WKNavigation>, std::string> submitForm(platform::WKWebView& webView);

private:
  std::map<std::string, std::string> typedValues_;
  std::string lastAction_;
};

}  // namespace morvik::scripted
