#pragma once

#include <string>

#include "platform/webkit/WKWebView.h"
#include "tests/support/TouchDriver.h"
#include "tools/scripted-user/DrawnPageControls.h"

// A person at a drawn page: where its form controls are, read down the page
// as an eye would (shared with the demo's person), and typing into the field
// under a point.
namespace platform::webkittest {

using morvik::scripted::controlsAlong;

// Taps the field under `point` (web view coordinates, the web view at the
// window's origin) and types `text` into it.
inline void typeIntoField(morvik::testing::TouchDriver& finger, WKWebView& webView, CGPoint point,
                          const std::string& text) {
  finger.tap(point);
  webView.insertText(text);
}

}  // namespace platform::webkittest
