#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/IndexPath.h"
#include "platform/objc/NSObject.h"

namespace platform {

class UICollectionView;

// Where one element of a collection goes.
struct MORVIK_PLATFORM_EXPORT UICollectionViewLayoutAttributes {
  IndexPath indexPath;
  CGRect frame;
  // nullopt for a cell; the kind of a supplementary view.
  std::optional<std::string> representedElementKind;
};

// Places the elements of a collection view. The base places nothing and
// has no content; subclasses answer from `prepare`, which runs before the
// collection view reads them, with the counts the collection view read from
// its data source. Held by its collection view, which it points back to
// weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT UICollectionViewLayout : public NSObject {
public:
  std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }

  virtual void prepare() {}
  virtual CGSize collectionViewContentSize() const { return {}; }
  // The elements whose frames meet `rect`.
  virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const;

private:
  friend class UICollectionView;

  std::weak_ptr<UICollectionView> collectionView_;
};

}  // namespace platform
