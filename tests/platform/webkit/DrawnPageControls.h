#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/webkit/WKWebView.h"
#include "tests/support/TouchDriver.h"

// A person at a drawn page: where its form controls are, read down the page
// as an eye would, and typing into the field under a point.
namespace platform::webkittest {

// The middle of each form control met going down the web view at `x`, top first.
inline std::vector<CGPoint> controlsAlong(const WKWebView& webView, CGFloat x) {
  std::vector<CGPoint> middles;
  std::optional<CGFloat> top;
  const CGFloat bottom = webView.bounds().size.height;
  for (CGFloat y = 0; y <= bottom; y += 2) {
    const bool onControl = y < bottom && webView.fieldValueAt({x, y}).has_value();
    if (onControl && !top) {
      top = y;
    } else if (!onControl && top) {
      middles.push_back({x, (*top + y - 2) / 2});
      top.reset();
    }
  }
  return middles;
}

// Taps the field under `point` (web view coordinates, the web view at the
// window's origin) and types `text` into it.
inline void typeIntoField(morvik::testing::TouchDriver& finger, WKWebView& webView, CGPoint point,
                          const std::string& text) {
  finger.tap(point);
  webView.insertText(text);
}

}  // namespace platform::webkittest
