#pragma once

#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/lists/UICollectionViewLayout.h"

namespace platform {

// UICollectionView.ScrollDirection.
enum class UICollectionViewScrollDirection { vertical = 0, horizontal = 1 };

// Items of one size in lines across the scroll direction: a vertical flow
// fills rows left to right and stacks them down, a horizontal one fills
// columns top to bottom and lines them up to the right; a section's header
// and footer (when their reference size is not zero) span the flow before
// and after its items. A simple flow: items keep the minimum spacings and
// are not spread to fill a line.
class MORVIK_PLATFORM_EXPORT UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
  UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(UICollectionViewScrollDirection direction) { scrollDirection_ = direction; }
  CGSize itemSize() const { return itemSize_; }
  void setItemSize(CGSize size) { itemSize_ = size; }
  CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
  void setMinimumLineSpacing(CGFloat spacing) { minimumLineSpacing_ = spacing; }
  CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(CGFloat spacing) { minimumInteritemSpacing_ = spacing; }
  // Height of a vertical flow's header (width of a horizontal one's); zero: none.
  CGSize headerReferenceSize() const { return headerReferenceSize_; }
  void setHeaderReferenceSize(CGSize size) { headerReferenceSize_ = size; }
  CGSize footerReferenceSize() const { return footerReferenceSize_; }
  void setFooterReferenceSize(CGSize size) { footerReferenceSize_ = size; }

  void prepare() override;
  CGSize collectionViewContentSize() const override { return contentSize_; }
  std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const override;

private:
  UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::vertical;
  CGSize itemSize_{50, 50};
  CGFloat minimumLineSpacing_ = 10;
  CGFloat minimumInteritemSpacing_ = 10;
  CGSize headerReferenceSize_;
  CGSize footerReferenceSize_;
  std::vector<UICollectionViewLayoutAttributes> attributes_;
  CGSize contentSize_;
};

}  // namespace platform
