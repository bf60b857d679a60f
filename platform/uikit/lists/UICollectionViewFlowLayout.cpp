/*
 * Computes the frame of every item, header and footer once in prepare and keeps them, with the
 * content size, until the next prepare; layoutAttributesForElements only filters that cache by
 * rect. prepare therefore has to run before either query, and it reads the section and item counts
 * from the collection view. Items fill lines across the scroll direction, and each section's
 * header and footer span the full cross extent before and after its lines.
 */
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/lists/UICollectionView.h"

namespace platform {

void UICollectionViewFlowLayout::prepare() {
  // Cleared first, so without a collection view the layout has no elements and a zero content
  // size.
  attributes_.clear();
  contentSize_ = {};
  const auto view = collectionView();
  if (!view) {
    return;
  }
  const bool vertical = scrollDirection_ == UICollectionViewScrollDirection::vertical;
  // Flow coordinates: `across` the lines, `along` the scroll direction.
  const auto acrossOf = [&](CGSize size) { return vertical ? size.width : size.height; };
  const auto alongOf = [&](CGSize size) { return vertical ? size.height : size.width; };
  const auto rect = [&](CGFloat across, CGFloat along, CGFloat acrossSize, CGFloat alongSize) {
    return vertical ? CGRect{across, along, acrossSize, alongSize} : CGRect{along, across, alongSize, acrossSize};
  };
  const CGFloat across = acrossOf(view->bounds().size);
  const CGFloat itemAcross = acrossOf(itemSize_);
  const CGFloat itemAlong = alongOf(itemSize_);
  const CGFloat pitch = itemAcross + minimumInteritemSpacing_;
  // The spacing is added to the numerator because a line has one gap fewer than items. Example:
  // across 320, item 50, spacing 10 gives pitch 60 and floor(330 / 60) = 5 per line, which needs
  // 290 points. An item wider than the view still gets a line of its own, and a non-positive pitch
  // falls back to one per line.
  const int perLine =
      pitch > 0 ? std::max(1, static_cast<int>(std::floor((across + minimumInteritemSpacing_) / pitch))) : 1;

  CGFloat along = 0;
  const auto supplementary = [&](CGSize reference, const char* kind, int section) {
    if (const CGFloat length = alongOf(reference); length > 0) {
      // Supplementary views carry item 0 of their section as index path and are skipped when their
      // length along the flow is zero.
      attributes_.push_back({IndexPath::forItem(0, section), rect(0, along, across, length), kind});
      along += length;
    }
  };
  for (int section = 0; section < view->numberOfSections(); ++section) {
    supplementary(headerReferenceSize_, UICollectionView::elementKindSectionHeader, section);
    const int items = view->numberOfItemsInSection(section);
    for (int item = 0; item < items; ++item) {
      const int line = item / perLine;
      const int place = item % perLine;
      attributes_.push_back(
          {IndexPath::forItem(item, section),
           rect(place * pitch, along + line * (itemAlong + minimumLineSpacing_), itemAcross, itemAlong), std::nullopt});
    }
    // The ceiling of items / perLine. For 7 items this is 2 lines, which advance by 2 × itemAlong
    // plus one line spacing. An empty section adds nothing beyond its header and footer.
    if (const int lines = (items + perLine - 1) / perLine; lines > 0) {
      along += lines * itemAlong + (lines - 1) * minimumLineSpacing_;
    }
    supplementary(footerReferenceSize_, UICollectionView::elementKindSectionFooter, section);
  }
  contentSize_ = vertical ? CGSize{across, along} : CGSize{along, across};
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElements(
    const CGRect& rect) const {
  std::vector<UICollectionViewLayoutAttributes> found;
  std::copy_if(attributes_.begin(), attributes_.end(), std::back_inserter(found),
               [&](const auto& attributes) { return attributes.frame.intersects(rect); });
  return found;
}

}  // namespace platform
