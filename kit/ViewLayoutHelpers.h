#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// Small helpers the SDK's views share. Main thread only.

// Ties the view's four edges to its superview's and turns its autoresizing
// mask off; a view without a superview is left exactly as it was.
void pinToSuperviewEdges(platform::UIView& view);

// A new layout guide of the view, covering it edge to edge.
std::shared_ptr<platform::UILayoutGuide> addPinnedLayoutGuide(platform::UIView& view);

// The layer's shadow: colour, offset, blur radius and opacity.
void applyShadow(platform::UIView& view, const std::shared_ptr<platform::UIColor>& color, platform::CGSize offset,
                 platform::CGFloat radius, float opacity);

}  // namespace morvik
