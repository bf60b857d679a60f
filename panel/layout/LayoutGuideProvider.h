#pragma once

#include <memory>
#include <optional>

#include "panel/layout/SheetPanelPosition.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {
class UILayoutGuide;
class UIView;
}  // namespace platform

namespace morvik {

class SheetPanelHost;

// The six anchors the panel's layout code constrains against, whatever
// owns them: a view, a layout guide, or anchors put together by hand (the
// aggregate itself). A plain value; the anchors hold their items weakly.
struct LayoutGuideProvider {
  std::shared_ptr<platform::NSLayoutYAxisAnchor> topAnchor;
  std::shared_ptr<platform::NSLayoutXAxisAnchor> leftAnchor;
  std::shared_ptr<platform::NSLayoutYAxisAnchor> bottomAnchor;
  std::shared_ptr<platform::NSLayoutXAxisAnchor> rightAnchor;
  std::shared_ptr<platform::NSLayoutDimension> widthAnchor;
  std::shared_ptr<platform::NSLayoutDimension> heightAnchor;

  static LayoutGuideProvider of(const platform::UIView& view);
  static LayoutGuideProvider of(const platform::UILayoutGuide& guide);

  // The height for top and bottom panels, the width for left and right ones.
  std::shared_ptr<platform::NSLayoutDimension> axisDimensionAnchor(SheetPanelPosition position) const;
};

// The host's view, or its safe-area layout guide.
LayoutGuideProvider resolvedGuide(SheetPanelLayoutReferenceGuide guide, SheetPanelHost& host);
// As above; none for `none`.
std::optional<LayoutGuideProvider> resolvedGuide(SheetPanelLayoutContentBoundingGuide guide, SheetPanelHost& host);

}  // namespace morvik
