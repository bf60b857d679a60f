#pragma once

#include <vector>

#include "platform/coregraphics/CGGeometry.h"

namespace platform {
class WKWebView;
}  // namespace platform

namespace morvik::scripted {

// A person at a drawn page finds its form controls (fields, buttons, the
// labels around them) by looking down it: the middle of each control met
// going down the web view at `x`, top first, in the web view's coordinates.
// Only what the web view shows now counts. Main thread only.
std::vector<platform::CGPoint> controlsAlong(const platform::WKWebView& webView, platform::CGFloat x);

}  // namespace morvik::scripted
