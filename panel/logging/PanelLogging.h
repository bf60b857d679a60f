#pragma once

#include <string>

#include "platform/coregraphics/CGGeometry.h"

namespace morvik {

// Where the panel's messages go. Debug messages are written to the
// platform's disabled log handle: they cost their formatting and are never
// recorded. Thread-safe.
class PanelLogging {
public:
  static void debug(const std::string& message);

  // A rectangle as the language writes it by default: "(0.0, 62.0, 390.0, 738.0)".
  static std::string describe(const platform::CGRect& rect);
};

}  // namespace morvik
