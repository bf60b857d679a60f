#pragma once

#include <compare>

#include "platform/PlatformExport.h"

namespace platform {

// The place of a row or item in a list: its section and its position in the
// section. Tables read `row`, collections `item()`; the two are one number,
// as on the platform. Ordered by section, then row. A value type.
struct MORVIK_PLATFORM_EXPORT IndexPath {
  int row = 0;
  int section = 0;

  static constexpr IndexPath forRow(int row, int section) { return {row, section}; }
  static constexpr IndexPath forItem(int item, int section) { return {item, section}; }
  constexpr int item() const { return row; }

  friend constexpr bool operator==(IndexPath, IndexPath) = default;
  friend constexpr std::strong_ordering operator<=>(IndexPath first, IndexPath second) {
    if (const auto bySection = first.section <=> second.section; bySection != 0) {
      return bySection;
    }
    return first.row <=> second.row;
  }
};

}  // namespace platform
