#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/foundation/IndexPath.h"
#include "platform/uikit/scroll/UIScrollViewDelegate.h"

namespace platform {

class UICollectionView;
class UICollectionReusableView;
class UICollectionViewCell;

// What a collection view asks for its items. The counts and the cells are
// required; the number of sections is optional (nullopt: one section), and
// so are supplementary views (nullopt: does not respond; nil: no view).
class MORVIK_PLATFORM_EXPORT UICollectionViewDataSource {
public:
  virtual ~UICollectionViewDataSource() = default;

  virtual std::optional<int> numberOfSections(UICollectionView&) { return std::nullopt; }
  virtual int numberOfItemsInSection(UICollectionView& collectionView, int section) = 0;
  virtual std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& collectionView,
                                                              IndexPath indexPath) = 0;
  virtual std::optional<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
      UICollectionView&, const std::string& /*kind*/, IndexPath) {
    return std::nullopt;
  }
};

// A collection view's delegate: what a scroll view tells, nothing more here.
class MORVIK_PLATFORM_EXPORT UICollectionViewDelegate : public UIScrollViewDelegate {};

}  // namespace platform
