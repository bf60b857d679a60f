#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UINavigationItem.h"

namespace morvik {

// The web screens' navigation bar: the bar's own hairline gives way to a
// line of the colour and height, as wide as the bar, just under it.
// Main thread only.
void addBottomLine(platform::UINavigationController& controller, const std::shared_ptr<platform::UIColor>& color,
                   platform::CGFloat height);

// One line of a two-line navigation title.
struct NavigationTitleLine {
  std::optional<std::string> text;
  std::shared_ptr<platform::UIFont> font;
  std::shared_ptr<platform::UIColor> color;
};

// Makes the item's title view a title over a centred subtitle: 35 points
// high and as wide as the wider line. Main thread only.
void setTwoLineTitle(platform::UINavigationItem& item, const NavigationTitleLine& title,
                     const NavigationTitleLine& subtitle);

}  // namespace morvik
