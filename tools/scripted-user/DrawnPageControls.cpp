/*
 * Walks a vertical line through the web view in 2-point steps, asking fieldValueAt at each point,
 * and turns each unbroken run of hits into the point at its middle.
 */
#include "tools/scripted-user/DrawnPageControls.h"

#include <optional>

#include "platform/webkit/WKWebView.h"

namespace morvik::scripted {

std::vector<platform::CGPoint> controlsAlong(const platform::WKWebView& webView, platform::CGFloat x) {
  // Two points apart: no control is thinner than that.
  constexpr platform::CGFloat step = 2;
  std::vector<platform::CGPoint> middles;
  std::optional<platform::CGFloat> top;
  const platform::CGFloat bottom = webView.bounds().size.height;
  for (platform::CGFloat y = 0; y <= bottom; y += step) {
    // The last pass, at y == bottom, counts as off-control, so a run that reaches the bottom edge
    // is still closed.
    const bool onControl = y < bottom && webView.fieldValueAt({x, y}).has_value();
    if (onControl && !top) {
      top = y;
    } else if (!onControl && top) {
      // Example: hits from y=10 through 20 and a miss at 22 give (10 + 22 - 2) / 2 = 15.
      middles.push_back({x, (*top + y - step) / 2});
      top.reset();
    }
  }
  return middles;
}

}  // namespace morvik::scripted
