#pragma once

#include <string>

#include "platform/coregraphics/CGGeometry.h"

namespace morvik {

// Where the panel's messages go. Debug messages are written to the
// platform's disabled log handle: they cost their formatting and are never
// recorded. Info, error and fault messages go to the panel's log (category
// "SheetPanel"). Thread-safe.
class PanelLogging {
public:
  static void debug(const std::string& message);
  static void info(const std::string& message);
  static void error(const std::string& message);
  static void fault(const std::string& message);

  static constexpr const char* subsystem = "com.morvik.id.panel";
  static constexpr const char* category = "SheetPanel";

  // A rectangle as the language writes it by default: "(0.0, 62.0, 390.0, 738.0)".
  static std::string describe(const platform::CGRect& rect);
  // A point the same way: "(0.0, 62.0)".
  static std::string describe(const platform::CGPoint& point);
};

}  // namespace morvik
