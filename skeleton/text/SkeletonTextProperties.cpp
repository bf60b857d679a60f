/*
 * Stores each text placeholder property on the view as an associated object under its own key.
 * Each getter reads the stored value back, or the shared appearance's current value as a fallback.
 * The getters are what SkeletonTextNode reads; the setters only store, with the fill percent
 * capped. The text line height and the use-font flag share one stored value.
 */
#include "skeleton/text/SkeletonTextProperties.h"

#include <algorithm>
#include <optional>

#include "skeleton/SkeletonAppearance.h"

namespace morvik {

using platform::CGFloat;
using platform::UIView;

namespace {

// Association keys, shared by labels and text views.
const char lastLineFillPercentKey = 0;
// Only each constant's address serves as the key, so every property needs its own object; equal
// values do not merge two keys.
const char linesCornerRadiusKey = 0;
const char skeletonLineSpacingKey = 0;
const char paddingInsetsKey = 0;
const char textLineHeightKey = 0;
const char skeletonTextNumberOfLinesKey = 0;
const char backupHeightConstraintsKey = 0;

using Constraints = std::vector<std::shared_ptr<platform::NSLayoutConstraint>>;

}  // namespace

int SkeletonTextProperties::lastLineFillPercent(const UIView& view) {
  return view.associatedObject<int>(&lastLineFillPercentKey, SkeletonAppearance::shared().multilineLastLineFillPercent);
}
void SkeletonTextProperties::setLastLineFillPercent(UIView& view, int percent) {
  // A value of 150 is stored as 100; negative values pass unchanged.
  view.setAssociatedObject(&lastLineFillPercentKey, std::min(percent, 100));
}

int SkeletonTextProperties::linesCornerRadius(const UIView& view) {
  return view.associatedObject<int>(&linesCornerRadiusKey, SkeletonAppearance::shared().multilineCornerRadius);
}
void SkeletonTextProperties::setLinesCornerRadius(UIView& view, int radius) {
  view.setAssociatedObject(&linesCornerRadiusKey, radius);
}

CGFloat SkeletonTextProperties::skeletonLineSpacing(const UIView& view) {
  return view.associatedObject<CGFloat>(&skeletonLineSpacingKey, SkeletonAppearance::shared().multilineSpacing);
}
void SkeletonTextProperties::setSkeletonLineSpacing(UIView& view, CGFloat spacing) {
  view.setAssociatedObject(&skeletonLineSpacingKey, spacing);
}

platform::UIEdgeInsets SkeletonTextProperties::paddingInsets(const UIView& view) {
  return view.associatedObject<platform::UIEdgeInsets>(&paddingInsetsKey, platform::UIEdgeInsets::zero());
}
void SkeletonTextProperties::setPaddingInsets(UIView& view, platform::UIEdgeInsets insets) {
  view.setAssociatedObject(&paddingInsetsKey, insets);
}

SkeletonTextLineHeight SkeletonTextProperties::textLineHeight(const UIView& view) {
  // The appearance's is read only when the view has none: its first read fixes it.
  const auto own = view.associatedObject<std::optional<SkeletonTextLineHeight>>(&textLineHeightKey);
  return own ? *own : SkeletonAppearance::shared().textLineHeight();
}
void SkeletonTextProperties::setTextLineHeight(UIView& view, SkeletonTextLineHeight height) {
  view.setAssociatedObject(&textLineHeightKey, std::optional(height));
}

bool SkeletonTextProperties::useFontLineHeight(const UIView& view) {
  // The defaulted equality compares kind and height. Because relativeToFont always carries height
  // 0, this holds for any font-relative value.
  return textLineHeight(view) == SkeletonTextLineHeight::relativeToFont();
}
void SkeletonTextProperties::setUseFontLineHeight(UIView& view, bool useFont) {
  // The appearance's multilineHeight is copied now, so later appearance changes do not reach this
  // view's line height.
  setTextLineHeight(view, useFont ? SkeletonTextLineHeight::relativeToFont()
                                  : SkeletonTextLineHeight::fixed(SkeletonAppearance::shared().multilineHeight));
}

SkeletonTextNumberOfLines SkeletonTextProperties::skeletonTextNumberOfLines(const UIView& view) {
  // With nothing stored the count is inherited, which SkeletonTextNode turns into the label's
  // numberOfLines, or -1 for a text view.
  return view.associatedObject<SkeletonTextNumberOfLines>(&skeletonTextNumberOfLinesKey,
                                                          SkeletonTextNumberOfLines::inherited());
}
void SkeletonTextProperties::setSkeletonTextNumberOfLines(UIView& view, SkeletonTextNumberOfLines lines) {
  view.setAssociatedObject(&skeletonTextNumberOfLinesKey, lines);
}

Constraints SkeletonTextProperties::backupHeightConstraints(const UIView& label) {
  return label.associatedObject<Constraints>(&backupHeightConstraintsKey);
}
void SkeletonTextProperties::setBackupHeightConstraints(UIView& label, Constraints constraints) {
  label.setAssociatedObject(&backupHeightConstraintsKey, std::move(constraints));
}

}  // namespace morvik
