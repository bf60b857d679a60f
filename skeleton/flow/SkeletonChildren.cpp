#include "skeleton/flow/SkeletonChildren.h"

#include <optional>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionReusableView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "skeleton/SkeletonViewProperties.h"

namespace morvik {

using platform::UIView;
using Views = std::vector<std::shared_ptr<UIView>>;

namespace {

// A table's subviews, with those of any wrapper level in its place.
Views unwrapped(const platform::UITableView& table) {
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

// The children of a view whose kind chooses them; nullopt for any other
// view, whose children are its subviews.
std::optional<Views> chosenChildren(const UIView& view) {
  if (const auto* stack = dynamic_cast<const platform::UIStackView*>(&view)) {
    return stack->arrangedSubviews();
  }
  if (const auto* table = dynamic_cast<const platform::UITableView*>(&view)) {
    return table->window() ? unwrapped(*table) : Views{};
  }
  if (const auto* cell = dynamic_cast<const platform::UITableViewCell*>(&view)) {
    return cell->contentView()->subviews();
  }
  if (const auto* headerFooter = dynamic_cast<const platform::UITableViewHeaderFooterView*>(&view)) {
    return headerFooter->contentView()->subviews();
  }
  if (const auto* item = dynamic_cast<const platform::UICollectionViewCell*>(&view)) {
    return item->contentView()->subviews();
  }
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
  skeletonables.reserve(children.size());
  for (const auto& child : children) {
    if (SkeletonViewProperties::isSkeletonable(*child)) {
      skeletonables.push_back(child);
    }
  }
  return skeletonables;
}

}  // namespace morvik
