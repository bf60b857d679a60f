/*
 * Converts raw integers to the layout enumerations and answers the axis, side and own-edge
 * questions that anchors ask of a position. Each conversion accepts only values from 0 up to its
 * enumeration's last value. Each position switch covers all four cases and otherwise stops the
 * process, naming the type and the raw value.
 */
#include "panel/layout/SheetPanelPosition.h"

#include <string>

#include "platform/swift/FatalError.h"

namespace morvik {
namespace {

// Relies on each enumeration being numbered contiguously from 0, so any value in [0, last] names a
// case.
template <typename Enumeration>
std::optional<Enumeration> fromRawValue(long rawValue, long last) {
  // Example: with last 3, a raw value of -1 or 4 gives nullopt, while 2 gives the third case.
  if (rawValue < 0 || rawValue > last) {
    return std::nullopt;
  }
  return static_cast<Enumeration>(rawValue);
}

}  // namespace

std::optional<SheetPanelPosition> sheetPanelPositionFromRawValue(long rawValue) {
  // 3 is right, the highest position.
  return fromRawValue<SheetPanelPosition>(rawValue, 3);
}

std::optional<SheetPanelReferenceEdge> sheetPanelReferenceEdgeFromRawValue(long rawValue) {
  return fromRawValue<SheetPanelReferenceEdge>(rawValue, 3);
}

std::optional<SheetPanelLayoutReferenceGuide> sheetPanelLayoutReferenceGuideFromRawValue(long rawValue) {
  // 1 is safeArea, the last of the two guides.
  return fromRawValue<SheetPanelLayoutReferenceGuide>(rawValue, 1);
}

std::optional<SheetPanelLayoutContentBoundingGuide> sheetPanelLayoutContentBoundingGuideFromRawValue(long rawValue) {
  // 2 is safeArea, after none and superview.
  return fromRawValue<SheetPanelLayoutContentBoundingGuide>(rawValue, 2);
}

bool movesVertically(SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
    case SheetPanelPosition::bottom:
      return true;
    case SheetPanelPosition::left:
    case SheetPanelPosition::right:
      return false;
  }
  // Only a value outside every case gets here, such as one cast from an unchecked integer.
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

bool attachesToMinEdge(SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
    case SheetPanelPosition::left:
      return true;
    case SheetPanelPosition::bottom:
    case SheetPanelPosition::right:
      return false;
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

SheetPanelReferenceEdge ownEdge(SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
      return SheetPanelReferenceEdge::top;
    case SheetPanelPosition::left:
      return SheetPanelReferenceEdge::left;
    case SheetPanelPosition::bottom:
      return SheetPanelReferenceEdge::bottom;
    case SheetPanelPosition::right:
      return SheetPanelReferenceEdge::right;
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

void unexpectedEnumerationValue(const char* type, long rawValue) {
  // Example: type SheetPanelPosition with raw value 7 gives "Unexpected enum case in
  // SheetPanelPosition: 7".
  platform::fatalError("Unexpected enum case in " + std::string(type) + ": " + std::to_string(rawValue));
}

}  // namespace morvik
