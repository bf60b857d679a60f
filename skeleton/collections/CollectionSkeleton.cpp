#include "skeleton/collections/CollectionSkeleton.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/foundation/ProcessInfo.h"
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/ViewClass.h"
#include "skeleton/collections/SkeletonCollectionDataSource.h"
#include "skeleton/collections/SkeletonCollectionDelegate.h"
#include "skeleton/flow/SkeletonChildren.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace morvik {

using platform::CGFloat;
using platform::UICollectionView;
using platform::UITableView;
using platform::UIView;
using Properties = SkeletonViewProperties;

namespace {

// The stand-ins the view keeps while they are its data source and delegate.
const char dummyDataSourceKey = 0;
const char dummyDelegateKey = 0;

bool underTestRunner() {
  // Read on every call, so each add, update or remove checks the environment again.
  return platform::ProcessInfo::processInfo().environment().contains(CollectionSkeleton::testEnvironmentKey);
}

// Whether the host had touches and scrolling on before the skeleton took them.
struct HostInteraction {
  bool touches = true;
  bool scrolling = true;
};
const char hostInteractionKey = 0;

void disableUserInteraction(platform::UIScrollView& view) {
  if (!Properties::isUserInteractionDisabledWhenSkeletonIsActive(view)) {
    return;
  }
  // Saves the host's two values before turning them off, so enableUserInteraction can restore them
  // exactly.
  view.setAssociatedObject(&hostInteractionKey,
                           std::optional(HostInteraction{view.isUserInteractionEnabled(), view.isScrollEnabled()}));
  view.setUserInteractionEnabled(false);
  view.setScrollEnabled(false);
}

// Gives back what the skeleton took, and nothing it did not.
void enableUserInteraction(platform::UIScrollView& view) {
  const auto host = view.associatedObject<std::optional<HostInteraction>>(&hostInteractionKey);
  // With nothing saved, for example on a view not marked to lose interaction, the view is left as
  // it is.
  if (!host) {
    return;
  }
  view.removeAssociatedObject(&hostInteractionKey);
  view.setUserInteractionEnabled(host->touches);
  view.setScrollEnabled(host->scrolling);
}

// A data-source swap drops the list's cells, headers and footers without a
// word to the skeleton (a table tells only a delegate that knows of
// skeletons, a collection no one), and the host may get them back from the
// reuse queue: their skeletons go first, with the list's hide transition.
void hideElements(UIView& list, bool reloadAfter) {
  // Without a configuration on the list, the elements hide with no transition.
  const auto transition = Properties::currentSkeletonTransition(list).value_or(SkeletonTransitionStyle::none());
  // Only skeletonable cells, headers and footers are hidden; the others are skipped.
  for (const auto& element : SkeletonChildren::listElements(list)) {
    if (Properties::isSkeletonable(*element)) {
      SkeletonFlow::hideSkeleton(*element, reloadAfter, transition);
    }
  }
}

// How many `extent`s of `length` cover `length`: 0 when no sound count exists.
int covering(CGFloat length, CGFloat extent) {
  // The negated test also rejects NaN along with zero and negative extents. For example, a height
  // of 600 with 44-point rows gives ceil(13.6) = 14, while an extent of 0 gives 0.
  if (!(extent > 0)) {
    return 0;
  }
  const CGFloat count = std::ceil(length / extent);
  // An infinite length, or a quotient beyond int, gives 0 instead of an overflowing cast.
  if (!std::isfinite(count) || count < 0 || count > std::numeric_limits<int>::max()) {
    return 0;
  }
  return static_cast<int>(count);
}

void addDummyDataSource(UITableView& table) {
  const auto own = table.dataSource();
  const auto skeletonSource = std::dynamic_pointer_cast<SkeletonTableViewDataSource>(own);
  if (!skeletonSource || std::dynamic_pointer_cast<SkeletonCollectionDataSource>(own)) {
    return;
  }
  // With automatic row height, the placeholders use the estimate, so covering has a real extent:
  // an estimate of 44 gives rows 44 points high.
  const CGFloat placeholderHeight =
      table.rowHeight() == UITableView::automaticDimension ? table.estimatedRowHeight() : table.rowHeight();
  const auto dummy = std::make_shared<SkeletonCollectionDataSource>(skeletonSource, table.rowHeight());
  table.setRowHeight(placeholderHeight);
  table.setAssociatedObject(&dummyDataSourceKey, dummy);
  table.setDataSource(dummy);

  const auto ownDelegate = table.delegate();
  const auto skeletonDelegate = std::dynamic_pointer_cast<SkeletonTableViewDelegate>(ownDelegate);
  if (skeletonDelegate && !std::dynamic_pointer_cast<SkeletonCollectionDelegate>(ownDelegate)) {
    const auto dummyDelegate = std::make_shared<SkeletonCollectionDelegate>(skeletonDelegate);
    table.setAssociatedObject(&dummyDelegateKey, std::shared_ptr<platform::UITableViewDelegate>(dummyDelegate));
    table.setDelegate(dummyDelegate);
  }
  table.reloadData();
}

void removeDummyDataSource(UITableView& table, bool reloadAfter) {
  const auto dummy = std::dynamic_pointer_cast<SkeletonCollectionDataSource>(table.dataSource());
  if (!dummy) {
    return;
  }
  // The element skeletons are hidden first, while the placeholder cells are still in the list.
  hideElements(table, reloadAfter);
  table.setRowHeight(dummy->originalRowHeight);
  table.setDataSource(nullptr);
  // When the host's source no longer exists, lock yields null and the table is left without a data
  // source.
  table.setDataSource(
      std::dynamic_pointer_cast<platform::UITableViewDataSource>(dummy->originalTableViewDataSource.lock()));
  table.removeAssociatedObject(&dummyDataSourceKey);
  if (const auto dummyDelegate = std::dynamic_pointer_cast<SkeletonCollectionDelegate>(table.delegate())) {
    table.setDelegate(nullptr);
    table.setDelegate(
        std::dynamic_pointer_cast<platform::UITableViewDelegate>(dummyDelegate->originalTableViewDelegate.lock()));
    table.removeAssociatedObject(&dummyDelegateKey);
  }
  if (reloadAfter) {
    table.reloadData();
  }
}

void addDummyDataSource(UICollectionView& collection) {
  const auto own = collection.dataSource();
  const auto skeletonSource = std::dynamic_pointer_cast<SkeletonCollectionViewDataSource>(own);
  if (!skeletonSource || std::dynamic_pointer_cast<SkeletonCollectionDataSource>(own)) {
    return;
  }
  const auto dummy = std::make_shared<SkeletonCollectionDataSource>(skeletonSource);
  collection.setAssociatedObject(&dummyDataSourceKey, dummy);
  collection.setDataSource(dummy);
  collection.reloadData();
}

void removeDummyDataSource(UICollectionView& collection, bool reloadAfter) {
  const auto dummy = std::dynamic_pointer_cast<SkeletonCollectionDataSource>(collection.dataSource());
  if (!dummy) {
    return;
  }
  hideElements(collection, reloadAfter);
  collection.setDataSource(nullptr);
  collection.setDataSource(
      std::dynamic_pointer_cast<platform::UICollectionViewDataSource>(dummy->originalCollectionViewDataSource.lock()));
  collection.removeAssociatedObject(&dummyDataSourceKey);
  if (reloadAfter) {
    collection.reloadData();
  }
}

enum class ListKind { none, table, collection };

ListKind listKindOf(const UIView& view) {
  if (dynamic_cast<const UITableView*>(&view) != nullptr) {
    return ListKind::table;
  }
  if (dynamic_cast<const UICollectionView*>(&view) != nullptr) {
    return ListKind::collection;
  }
  return ListKind::none;
}

// Calls `apply` with the view as a table or as a collection; nothing for
// other views or under the test runner.
template <typename Apply>
void asList(UIView& view, const Apply& apply) {
  // Resolved once per dynamic class by viewClass, and only then is the environment checked.
  switch (viewClass<listKindOf>(view)) {
    case ListKind::table:
      if (!underTestRunner()) {
        apply(static_cast<UITableView&>(view));
      }
      return;
    case ListKind::collection:
      if (!underTestRunner()) {
        apply(static_cast<UICollectionView&>(view));
      }
      return;
    case ListKind::none:
      return;
  }
}

}  // namespace

bool CollectionSkeleton::isCollection(const UIView& view) { return viewClass<listKindOf>(view) != ListKind::none; }

void CollectionSkeleton::addDummyDataSourceIfNeeded(UIView& view) {
  asList(view, [](auto& list) {
    // Status is set on before the swap and the reload.
    Properties::setSkeletonStatus(list, SkeletonStatus::on);
    addDummyDataSource(list);
    disableUserInteraction(list);
  });
}

void CollectionSkeleton::updateDummyDataSourceIfNeeded(UIView& view) {
  asList(view, [](auto& list) {
    if (std::dynamic_pointer_cast<SkeletonCollectionDataSource>(list.dataSource())) {
      list.reloadData();
    } else {
      addDummyDataSource(list);
    }
  });
}

void CollectionSkeleton::removeDummyDataSourceIfNeeded(UIView& view, bool reloadAfter) {
  asList(view, [reloadAfter](auto& list) {
    Properties::setSkeletonStatus(list, SkeletonStatus::off);
    removeDummyDataSource(list, reloadAfter);
    enableUserInteraction(list);
  });
}

int CollectionSkeleton::estimatedNumberOfRows(const UITableView& tableView) {
  return covering(tableView.frame().size.height, tableView.rowHeight());
}

int CollectionSkeleton::estimatedNumberOfRows(const UICollectionView& collectionView) {
  const auto flow =
      std::dynamic_pointer_cast<platform::UICollectionViewFlowLayout>(collectionView.collectionViewLayout());
  if (!flow) {
    return 0;
  }
  // Horizontal flow covers the width with item widths: 320 points with 100-point items gives 4.
  // Vertical flow covers the height the same way.
  return flow->scrollDirection() == platform::UICollectionViewScrollDirection::horizontal
             ? covering(collectionView.frame().size.width, flow->itemSize().width)
             : covering(collectionView.frame().size.height, flow->itemSize().height);
}

void CollectionSkeleton::showSkeletonOnElement(const UIView& list, UIView& element) {
  const auto config = Properties::currentSkeletonConfig(list);
  // Without a configuration on the list, or when the list is not active, the element is left
  // untouched.
  if (!config || !SkeletonFlow::isSkeletonActive(list)) {
    return;
  }
  // The element takes the list's animated flag before its tree is built.
  Properties::setIsSkeletonAnimated(element, config->animated);
  SkeletonFlow::showSkeletonTree(element, *config, true);
}

}  // namespace morvik
