#pragma once

#include <optional>

namespace morvik {

// The screen edge a panel is attached to. Top and bottom panels move along
// y (their length is a height), left and right panels along x (a width).
enum class SheetPanelPosition { top = 0, left = 1, bottom = 2, right = 3 };
// The edge an anchor's inset is measured from.
enum class SheetPanelReferenceEdge { top = 0, left = 1, bottom = 2, right = 3 };
// What an inset is measured against: the controller's view or its safe area.
enum class SheetPanelLayoutReferenceGuide { superview = 0, safeArea = 1 };
// The limit of an adaptive panel.
enum class SheetPanelLayoutContentBoundingGuide { none = 0, superview = 1, safeArea = 2 };

// Building from a raw value: only the listed values make one.
std::optional<SheetPanelPosition> sheetPanelPositionFromRawValue(long rawValue);
std::optional<SheetPanelReferenceEdge> sheetPanelReferenceEdgeFromRawValue(long rawValue);
std::optional<SheetPanelLayoutReferenceGuide> sheetPanelLayoutReferenceGuideFromRawValue(long rawValue);
std::optional<SheetPanelLayoutContentBoundingGuide> sheetPanelLayoutContentBoundingGuideFromRawValue(long rawValue);

// Whether the panel moves along y (top and bottom) rather than x. A value
// outside the enumeration stops the process, as everywhere in the layout code.
bool movesVertically(SheetPanelPosition position);
// Whether the panel hangs from the top or left edge, so that its moving
// edge is its bottom or right one and growing coordinates expand it.
bool attachesToMinEdge(SheetPanelPosition position);
// The panel's own edge as a reference edge (top panel: top, and so on).
SheetPanelReferenceEdge ownEdge(SheetPanelPosition position);
// Stops the process on a value outside the enumeration.
[[noreturn]] void unexpectedEnumerationValue(const char* type, long rawValue);

}  // namespace morvik
