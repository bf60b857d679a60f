#pragma once

namespace morvik {

// Where a web page opens: the in-app web module in a new panel, in a panel
// already on screen, presented modally in a navigation controller, or the
// system's in-app browser.
enum class WebSceneType {
  newPanel = 0,
  existingPanel = 1,
  modal = 2,
  browser = 3,
};

}  // namespace morvik
