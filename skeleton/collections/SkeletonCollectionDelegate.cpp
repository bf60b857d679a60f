/*
 * Serves a skeletonised table's section headers and footers from the reuse identifiers its own
 * delegate names, dequeuing each and putting the table's skeleton on it. A cell, header or footer
 * that leaves the screen drops its skeleton with a quarter-second cross-dissolve before the own
 * delegate hears of it. The own delegate is locked at each call: once it is gone, headers and
 * footers are null and notices go nowhere.
 */
#include "skeleton/collections/SkeletonCollectionDelegate.h"

#include <optional>
#include <string>

#include "skeleton/collections/CollectionSkeleton.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace morvik {

using platform::UITableView;
using platform::UIView;

namespace {

// How a placeholder row, header or footer leaving the screen drops its skeleton.
void hideLeaving(UIView& view) { SkeletonFlow::hideSkeleton(view, true, SkeletonTransitionStyle::crossDissolve(0.25)); }

// No identifier means no view. A dequeued view gets the skeleton before it is returned; a null one
// is returned as it is.
std::shared_ptr<UIView> headerFooterView(UITableView& tableView, const std::optional<std::string>& identifier) {
  if (!identifier) {
    return nullptr;
  }
  auto view = tableView.dequeueReusableHeaderFooterView(*identifier);
  if (view) {
    CollectionSkeleton::showSkeletonOnElement(tableView, *view);
  }
  return view;
}

}  // namespace

SkeletonCollectionDelegate::SkeletonCollectionDelegate(const std::shared_ptr<SkeletonTableViewDelegate>& original)
    : originalTableViewDelegate(original) {}

std::shared_ptr<UIView> SkeletonCollectionDelegate::viewForHeaderInSection(UITableView& tableView, int section) {
  const auto own = originalTableViewDelegate.lock();
  return own ? headerFooterView(tableView, own->skeletonHeaderIdentifier(tableView, section)) : nullptr;
}

std::shared_ptr<UIView> SkeletonCollectionDelegate::viewForFooterInSection(UITableView& tableView, int section) {
  const auto own = originalTableViewDelegate.lock();
  return own ? headerFooterView(tableView, own->skeletonFooterIdentifier(tableView, section)) : nullptr;
}

void SkeletonCollectionDelegate::didEndDisplayingHeaderView(UITableView& tableView, const std::shared_ptr<UIView>& view,
                                                            int section) {
  // The view is dereferenced without a check, so it must not be null. Its skeleton comes off
  // before the own delegate is called, so that delegate sees the view without it.
  hideLeaving(*view);
  if (const auto own = original()) {
    own->didEndDisplayingHeaderView(tableView, view, section);
  }
}

void SkeletonCollectionDelegate::didEndDisplayingFooterView(UITableView& tableView, const std::shared_ptr<UIView>& view,
                                                            int section) {
  hideLeaving(*view);
  if (const auto own = original()) {
    own->didEndDisplayingFooterView(tableView, view, section);
  }
}

void SkeletonCollectionDelegate::didEndDisplayingCell(UITableView& tableView,
                                                      const std::shared_ptr<platform::UITableViewCell>& cell,
                                                      platform::IndexPath indexPath) {
  hideLeaving(*cell);
  if (const auto own = original()) {
    own->didEndDisplayingCell(tableView, cell, indexPath);
  }
}

// The own delegate gets notices only if it is also a UITableViewDelegate. If it is not, or once it
// is freed, the cast gives null and the notice is dropped.
std::shared_ptr<platform::UITableViewDelegate> SkeletonCollectionDelegate::original() const {
  return std::dynamic_pointer_cast<platform::UITableViewDelegate>(originalTableViewDelegate.lock());
}

}  // namespace morvik
