/*
 * Reads a label or a text view into a SkeletonTextNode. The shared properties come from
 * SkeletonTextProperties, while the line count and line height are worked out separately for each
 * class. Labels fall back to their own numberOfLines and can split a height constraint among their
 * lines; text views default to -1 and use only fixed or font heights. `withLines` then filters the
 * node by its count and the appearance's single-line setting.
 */
#include "skeleton/text/SkeletonTextNode.h"

#include <memory>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonAppearance.h"
#include "skeleton/ViewClass.h"
#include "skeleton/layers/SkeletonSize.h"
#include "skeleton/text/SkeletonTextProperties.h"

namespace morvik {

using platform::CGFloat;
using platform::UILabel;
using platform::UITextView;
using platform::UIView;

namespace {

CGFloat multilineHeight() { return SkeletonAppearance::shared().multilineHeight; }

// The line height of the text's first font, else of the view's font.
CGFloat fontLineHeight(const std::shared_ptr<platform::NSAttributedString>& attributedText,
                       const std::shared_ptr<platform::UIFont>& font) {
  // An empty attributed string has no attributes at index 0, so it is skipped before the first
  // run's font is read. With no font anywhere, the appearance's multilineHeight is used.
  if (attributedText && attributedText->length() > 0) {
    if (const auto first = attributedText->attributes(0).font) {
      return first->lineHeight();
    }
  }
  return font ? font->lineHeight() : multilineHeight();
}

int labelNumberOfLines(const UILabel& label) {
  const auto custom = SkeletonTextProperties::skeletonTextNumberOfLines(label).customLines();
  if (!custom) {
    return label.numberOfLines();
  }
  // For labels a negative custom count becomes one line; 0 is kept and means as many as fit.
  return *custom >= 0 ? *custom : 1;
}

int textViewNumberOfLines(const UITextView& textView) {
  const auto custom = SkeletonTextProperties::skeletonTextNumberOfLines(textView).customLines();
  if (!custom) {
    // Without a custom count, a text view asks for as many lines as fit.
    return -1;
  }
  // Here -1 and 0 pass through; anything below -1, say -5, becomes 1.
  return *custom >= -1 ? *custom : 1;
}

CGFloat labelLineHeight(const UILabel& label, int numberOfLines) {
  const SkeletonTextLineHeight height = SkeletonTextProperties::textLineHeight(label);
  switch (height.kind()) {
    case SkeletonTextLineHeight::Kind::fixed:
      return *height.fixedHeight();
    case SkeletonTextLineHeight::Kind::relativeToFont:
      return fontLineHeight(label.attributedText(), label.font());
    case SkeletonTextLineHeight::Kind::relativeToConstraints: {
      const auto constraints = SkeletonSize::ownConstraints(label, platform::NSLayoutAttribute::height);
      const auto requested = SkeletonTextProperties::skeletonTextNumberOfLines(label).customLines();
      // There is nothing to split without a height constraint, or when the requested count (the
      // custom one, else the label's) is zero.
      if (constraints.empty() || requested.value_or(label.numberOfLines()) == 0) {
        return multilineHeight();
      }
      // The first constraint's constant is shared evenly: a 60-point height over 3 lines gives 20
      // per line.
      return constraints.front()->constant() / numberOfLines;
    }
  }
  // Reached only if the kind is outside the three cases.
  return multilineHeight();
}

CGFloat textViewLineHeight(const UITextView& textView) {
  const SkeletonTextLineHeight height = SkeletonTextProperties::textLineHeight(textView);
  if (const auto fixed = height.fixedHeight()) {
    return *fixed;
  }
  if (height.kind() == SkeletonTextLineHeight::Kind::relativeToFont) {
    return fontLineHeight(textView.attributedText(), textView.font());
  }
  // A text view never splits its height constraints, so relativeToConstraints lands here too.
  return multilineHeight();
}

SkeletonTextNode commonNode(const UIView& view, platform::NSTextAlignment alignment) {
  SkeletonTextNode node;
  node.textAlignment = alignment;
  node.lastLineFillPercent = SkeletonTextProperties::lastLineFillPercent(view);
  node.multilineCornerRadius = SkeletonTextProperties::linesCornerRadius(view);
  node.multilineSpacing = SkeletonTextProperties::skeletonLineSpacing(view);
  node.paddingInsets = SkeletonTextProperties::paddingInsets(view);
  return node;
}

enum class TextKind { none, label, textView };

TextKind textKindOf(const UIView& view) {
  if (dynamic_cast<const UILabel*>(&view) != nullptr) {
    return TextKind::label;
  }
  if (dynamic_cast<const UITextView*>(&view) != nullptr) {
    return TextKind::textView;
  }
  return TextKind::none;
}

}  // namespace

std::optional<SkeletonTextNode> SkeletonTextNode::of(const UIView& view) {
  switch (viewClass<textKindOf>(view)) {
    case TextKind::label: {
      const auto& label = static_cast<const UILabel&>(view);
      SkeletonTextNode node = commonNode(view, label.textAlignment());
      node.estimatedNumberOfLines = labelNumberOfLines(label);
      node.estimatedLineHeight = labelLineHeight(label, node.estimatedNumberOfLines);
      node.shouldCenterVertically = true;
      return node;
    }
    case TextKind::textView: {
      const auto& textView = static_cast<const UITextView&>(view);
      SkeletonTextNode node = commonNode(view, textView.textAlignment());
      node.estimatedNumberOfLines = textViewNumberOfLines(textView);
      node.estimatedLineHeight = textViewLineHeight(textView);
      node.shouldCenterVertically = false;
      return node;
    }
    case TextKind::none:
      break;
  }
  return std::nullopt;
}

std::optional<SkeletonTextNode> SkeletonTextNode::withLines(const UIView& view) {
  auto node = of(view);
  if (!node) {
    return std::nullopt;
  }
  const int lines = node->estimatedNumberOfLines;
  // For example, 3 lines draw, and so do -1 and 0. Exactly 1 draws only while
  // renderSingleLineAsView is off, and any other count yields nullopt.
  const bool drawsLines =
      lines == -1 || lines == 0 || lines > 1 || (lines == 1 && !SkeletonAppearance::shared().renderSingleLineAsView);
  return drawsLines ? node : std::nullopt;
}

}  // namespace morvik
