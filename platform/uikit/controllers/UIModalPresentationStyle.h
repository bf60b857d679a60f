#pragma once

namespace platform {

// How a presented controller is shown; the raw values are the platform's.
// Here `fullScreen` and `currentContext` cover the screen and take the
// presenter's view away when done; `overFullScreen` and `overCurrentContext`
// cover it and leave the presenter's view in place; `pageSheet`,
// `formSheet`, `popover` and `automatic` show a page sheet below the status
// bar; `custom` asks the transitioning delegate for the presentation
// controller.
enum class UIModalPresentationStyle {
  automatic = -2,
  none = -1,
  fullScreen = 0,
  pageSheet = 1,
  formSheet = 2,
  currentContext = 3,
  custom = 4,
  overFullScreen = 5,
  overCurrentContext = 6,
  popover = 7,
};

}  // namespace platform
