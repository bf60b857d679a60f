#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/IndexPath.h"
#include "platform/uikit/lists/UICollectionReusableView.h"
#include "platform/uikit/lists/UICollectionView.h"

namespace morvik {

// What a collection view's own data source tells the skeleton about
// placeholder items. A collection keeps its own delegate while skeletonised.
class SkeletonCollectionViewDataSource {
public:
  // Fills the visible width or height (by the flow layout's direction) with items.
  static constexpr int automaticNumberOfItems = -1;

  virtual ~SkeletonCollectionViewDataSource() = default;

  virtual int numberOfSkeletonSections(platform::UICollectionView& collectionView) = 0;
  virtual int numberOfSkeletonItems(platform::UICollectionView& collectionView, int section) = 0;
  virtual std::string skeletonCellIdentifier(platform::UICollectionView& collectionView,
                                             platform::IndexPath indexPath) = 0;
  // None: the source's own supplementary view, if it gives one.
  virtual std::optional<std::string> skeletonSupplementaryViewIdentifier(platform::UICollectionView&,
                                                                         const std::string& /*kind*/,
                                                                         platform::IndexPath) {
    return std::nullopt;
  }
  // A cell the source makes itself; null: one is dequeued by identifier.
  virtual std::shared_ptr<platform::UICollectionViewCell> skeletonCell(platform::UICollectionView&,
                                                                       platform::IndexPath) {
    return nullptr;
  }
  virtual void prepareSkeletonCell(platform::UICollectionView&, platform::UICollectionViewCell&, platform::IndexPath) {}
  virtual void prepareSkeletonSupplementaryView(platform::UICollectionView&, platform::UICollectionReusableView&,
                                                platform::IndexPath) {}
};

}  // namespace morvik
