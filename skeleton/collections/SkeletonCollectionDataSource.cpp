/*
 * Answers the data-source questions of a table or collection view from the host's skeleton-aware
 * source, which is held weakly. Each answer locks that source first and falls back to zero counts
 * or a blank cell or view when it is gone. A count equal to the automatic marker is replaced by
 * CollectionSkeleton's estimate. Each cell comes from the host or from the reuse queue under the
 * host's identifier, is prepared by the host, and then gets the list's skeleton.
 */
#include "skeleton/collections/SkeletonCollectionDataSource.h"

#include "skeleton/collections/CollectionSkeleton.h"

namespace morvik {

using platform::IndexPath;
using platform::UICollectionView;
using platform::UITableView;

// Both heights start at the table's own row height, which may be the automatic marker. Removal
// restores the table from originalRowHeight.
SkeletonCollectionDataSource::SkeletonCollectionDataSource(const std::shared_ptr<SkeletonTableViewDataSource>& original,
                                                           platform::CGFloat height)
    : originalTableViewDataSource(original), rowHeight(height), originalRowHeight(height) {}

// The collection form keeps no heights.
SkeletonCollectionDataSource::SkeletonCollectionDataSource(
    const std::shared_ptr<SkeletonCollectionViewDataSource>& original)
    : originalCollectionViewDataSource(original) {}

std::optional<int> SkeletonCollectionDataSource::numberOfSections(UITableView& tableView) {
  const auto original = originalTableViewDataSource.lock();
  // With the host's source gone, the table gets no sections.
  return original ? original->numberOfSkeletonSections(tableView) : 0;
}

int SkeletonCollectionDataSource::numberOfRowsInSection(UITableView& tableView, int section) {
  const auto original = originalTableViewDataSource.lock();
  if (!original) {
    return 0;
  }
  const int rows = original->numberOfSkeletonRows(tableView, section);
  // The estimate uses the row height the table has now, which during the skeleton is the
  // placeholder height: the automatic answer on a 600-point table with 44-point rows gives 14
  // rows.
  return rows == SkeletonTableViewDataSource::automaticNumberOfRows
             ? CollectionSkeleton::estimatedNumberOfRows(tableView)
             : rows;
}

std::shared_ptr<platform::UITableViewCell> SkeletonCollectionDataSource::cellForRowAt(UITableView& tableView,
                                                                                      IndexPath indexPath) {
  const auto original = originalTableViewDataSource.lock();
  if (!original) {
    // Only a source gone between the count and the cells: a blank row.
    return platform::make<platform::UITableViewCell>();
  }
  auto cell = original->skeletonCell(tableView, indexPath);
  if (!cell) {
    // When the host supplies no cell, one is dequeued under the identifier the host names for this
    // index path.
    cell = tableView.dequeueReusableCell(original->skeletonCellIdentifier(tableView, indexPath), indexPath);
  }
  original->prepareSkeletonCell(tableView, *cell, indexPath);
  // The skeleton is built after the host prepares the cell, so it covers the prepared content.
  CollectionSkeleton::showSkeletonOnElement(tableView, *cell);
  return cell;
}

std::optional<int> SkeletonCollectionDataSource::numberOfSections(UICollectionView& collectionView) {
  const auto original = originalCollectionViewDataSource.lock();
  return original ? original->numberOfSkeletonSections(collectionView) : 0;
}

int SkeletonCollectionDataSource::numberOfItemsInSection(UICollectionView& collectionView, int section) {
  const auto original = originalCollectionViewDataSource.lock();
  if (!original) {
    return 0;
  }
  const int items = original->numberOfSkeletonItems(collectionView, section);
  return items == SkeletonCollectionViewDataSource::automaticNumberOfItems
             ? CollectionSkeleton::estimatedNumberOfRows(collectionView)
             : items;
}

std::shared_ptr<platform::UICollectionViewCell> SkeletonCollectionDataSource::cellForItemAt(
    UICollectionView& collectionView, IndexPath indexPath) {
  const auto original = originalCollectionViewDataSource.lock();
  if (!original) {
    // A zero-size blank cell is returned when the host's source is gone.
    return platform::make<platform::UICollectionViewCell>(platform::CGRect::zero());
  }
  auto cell = original->skeletonCell(collectionView, indexPath);
  if (!cell) {
    cell = collectionView.dequeueReusableCell(original->skeletonCellIdentifier(collectionView, indexPath), indexPath);
  }
  original->prepareSkeletonCell(collectionView, *cell, indexPath);
  CollectionSkeleton::showSkeletonOnElement(collectionView, *cell);
  return cell;
}

std::optional<std::shared_ptr<platform::UICollectionReusableView>>
SkeletonCollectionDataSource::viewForSupplementaryElementOfKind(UICollectionView& collectionView,
                                                                const std::string& kind, IndexPath indexPath) {
  const auto original = originalCollectionViewDataSource.lock();
  if (!original) {
    return platform::make<platform::UICollectionReusableView>(platform::CGRect::zero());
  }
  // With an identifier from the host, the supplementary view is dequeued, prepared and
  // skeletonised like a cell.
  if (const auto identifier = original->skeletonSupplementaryViewIdentifier(collectionView, kind, indexPath)) {
    auto view = collectionView.dequeueReusableSupplementaryView(kind, *identifier, indexPath);
    original->prepareSkeletonSupplementaryView(collectionView, *view, indexPath);
    CollectionSkeleton::showSkeletonOnElement(collectionView, *view);
    return view;
  }
  // Without an identifier, the host's ordinary answer is used when its source is also a regular
  // collection data source and returns a non-null view.
  if (const auto own = std::dynamic_pointer_cast<platform::UICollectionViewDataSource>(original)) {
    if (auto view = own->viewForSupplementaryElementOfKind(collectionView, kind, indexPath); view && *view) {
      return view;
    }
  }
  // Otherwise a zero-size blank view is returned, so the collection always gets a view.
  return platform::make<platform::UICollectionReusableView>(platform::CGRect::zero());
}

}  // namespace morvik
