#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/coregraphics/CGGeometry.h"

namespace morvik {

// The bounds a cabinet document's values are held to where they become
// views, far beyond what a real cabinet sends: no document sizes a view
// beyond what a screen shows, nor makes a pass slower than its own size.
// The decoded model keeps what the server sent.
struct ShownBounds {
  // The avatar's side in points.
  static constexpr platform::CGFloat minimumIconSize = 16;
  static constexpr platform::CGFloat maximumIconSize = 200;
  // The phone block's icon height in points: a picture no taller than the
  // row's own minimum, so that no picture makes the row higher.
  static constexpr platform::CGFloat maximumPhoneIconHeight = 100;
  // Characters (Unicode scalar values) of one text.
  static constexpr std::size_t maximumTextCharacters = 1000;

  // The side within the bounds; a side that is not a number is the default.
  static platform::CGFloat iconSize(double side);
  // The text cut to the maximum, ending with "…" when cut.
  static std::optional<std::string> text(const std::optional<std::string>& text);
};

}  // namespace morvik
