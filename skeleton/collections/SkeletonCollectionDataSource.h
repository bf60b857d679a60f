#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/lists/UICollectionViewDataSource.h"
#include "platform/uikit/lists/UITableViewDataSource.h"
#include "skeleton/collections/SkeletonCollectionViewDataSource.h"
#include "skeleton/collections/SkeletonTableViewDataSource.h"

namespace morvik {

// The data source a table or collection view has while skeletonised: the
// rows or items its own source describes (as many as fit for -1), each
// cell shown with the view's skeleton as it is made. The own source is
// held weakly and read at each call; once it is gone there are no rows.
class SkeletonCollectionDataSource : public platform::UITableViewDataSource,
                                     public platform::UICollectionViewDataSource {
public:
  // For a table: its own source and its row height as it was.
  SkeletonCollectionDataSource(const std::shared_ptr<SkeletonTableViewDataSource>& original,
                               platform::CGFloat rowHeight);
  explicit SkeletonCollectionDataSource(const std::shared_ptr<SkeletonCollectionViewDataSource>& original);

  const std::weak_ptr<SkeletonTableViewDataSource> originalTableViewDataSource;
  const std::weak_ptr<SkeletonCollectionViewDataSource> originalCollectionViewDataSource;
  const platform::CGFloat rowHeight = 0;
  // Put back when the skeleton goes.
  const platform::CGFloat originalRowHeight = 0;

  std::optional<int> numberOfSections(platform::UITableView& tableView) override;
  int numberOfRowsInSection(platform::UITableView& tableView, int section) override;
  std::shared_ptr<platform::UITableViewCell> cellForRowAt(platform::UITableView& tableView,
                                                          platform::IndexPath indexPath) override;

  std::optional<int> numberOfSections(platform::UICollectionView& collectionView) override;
  int numberOfItemsInSection(platform::UICollectionView& collectionView, int section) override;
  std::shared_ptr<platform::UICollectionViewCell> cellForItemAt(platform::UICollectionView& collectionView,
                                                                platform::IndexPath indexPath) override;
  // The skeleton's own kind of view when the source names one; else the
  // source's own view; else an empty one.
  std::optional<std::shared_ptr<platform::UICollectionReusableView>> viewForSupplementaryElementOfKind(
      platform::UICollectionView& collectionView, const std::string& kind, platform::IndexPath indexPath) override;
};

}  // namespace morvik
