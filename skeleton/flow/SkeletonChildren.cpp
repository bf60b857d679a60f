/*
 * Chooses the children the skeleton walks under a view by the view's kind: a stack view's arranged
 * subviews, a table's rows, or the content-view subviews of a table cell, header, footer or
 * collection cell. Any other view falls back to its plain subviews. subviewsSkeletonables keeps
 * only the children marked skeletonable, in order. listElements gives a table's rows whether or
 * not the table is in a window, and any other list's plain subviews.
 */
#include "skeleton/flow/SkeletonChildren.h"

#include <optional>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionReusableView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/ViewClass.h"

namespace morvik {

using platform::UIView;
using Views = std::vector<std::shared_ptr<UIView>>;

namespace {

// A table's subviews, with those of any wrapper level in its place.
Views unwrapped(const platform::UITableView& table) {
  // Unwraps only one level: a wrapper's subviews go in its place, in order, but a wrapper nested
  // inside them is kept as it is.
  Views children;
  for (const auto& subview : table.subviews()) {
    if (subview->className() == "UITableViewWrapperView") {
      const auto& wrapped = subview->subviews();
      children.insert(children.end(), wrapped.begin(), wrapped.end());
    } else {
      children.push_back(subview);
    }
  }
  return children;
}

enum class ChildrenKind { subviews, arranged, tableRows, cellContent, headerFooterContent, itemContent };

ChildrenKind childrenKindOf(const UIView& view) {
  // The first matching test decides the kind.
  if (dynamic_cast<const platform::UIStackView*>(&view) != nullptr) {
    return ChildrenKind::arranged;
  }
  if (dynamic_cast<const platform::UITableView*>(&view) != nullptr) {
    return ChildrenKind::tableRows;
  }
  if (dynamic_cast<const platform::UITableViewCell*>(&view) != nullptr) {
    return ChildrenKind::cellContent;
  }
  if (dynamic_cast<const platform::UITableViewHeaderFooterView*>(&view) != nullptr) {
    return ChildrenKind::headerFooterContent;
  }
  if (dynamic_cast<const platform::UICollectionViewCell*>(&view) != nullptr) {
    return ChildrenKind::itemContent;
  }
  return ChildrenKind::subviews;
}

// The children of a view whose kind chooses them; nullopt for any other
// view, whose children are its subviews.
std::optional<Views> chosenChildren(const UIView& view) {
  switch (viewClass<childrenKindOf>(view)) {
    case ChildrenKind::subviews:
      return std::nullopt;
    case ChildrenKind::arranged:
      return static_cast<const platform::UIStackView&>(view).arrangedSubviews();
    case ChildrenKind::tableRows: {
      const auto& table = static_cast<const platform::UITableView&>(view);
      // An empty list rather than nullopt: a table out of a window walks no children at all
      // instead of falling back to its plain subviews.
      return table.window() ? unwrapped(table) : Views{};
    }
    case ChildrenKind::cellContent:
      // Only the content view's subviews are used, so the cell's other subviews are not walked.
      return static_cast<const platform::UITableViewCell&>(view).contentView()->subviews();
    case ChildrenKind::headerFooterContent:
      return static_cast<const platform::UITableViewHeaderFooterView&>(view).contentView()->subviews();
    case ChildrenKind::itemContent:
      return static_cast<const platform::UICollectionViewCell&>(view).contentView()->subviews();
  }
  // Reached only for a value outside the enumerators; the view then falls back to its subviews.
  return std::nullopt;
}

}  // namespace

Views SkeletonChildren::subviewsToSkeleton(const UIView& view) {
  if (auto chosen = chosenChildren(view)) {
    return *std::move(chosen);
  }
  return view.subviews();
}

Views SkeletonChildren::listElements(const UIView& list) {
  // Unlike the walk's children, the rows here do not depend on the table being in a window.
  if (const auto* table = dynamic_cast<const platform::UITableView*>(&list)) {
    return unwrapped(*table);
  }
  return list.subviews();
}

Views SkeletonChildren::subviewsSkeletonables(const UIView& view) {
  // Filtered straight from the subviews where those are the children: a
  // list's rows are copied once, not twice.
  const std::optional<Views> chosen = chosenChildren(view);
  const Views& children = chosen ? *chosen : view.subviews();
  Views skeletonables;
  // Reserved for every child, so no push reallocates; the result may be shorter.
  skeletonables.reserve(children.size());
  for (const auto& child : children) {
    if (SkeletonViewProperties::isSkeletonable(*child)) {
      skeletonables.push_back(child);
    }
  }
  return skeletonables;
}

}  // namespace morvik
