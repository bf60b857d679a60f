/*
 * The base layout places nothing, so every query yields an empty list.
 */
#include "platform/uikit/lists/UICollectionViewLayout.h"

namespace platform {

std::vector<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForElements(const CGRect&) const {
  return {};
}

}  // namespace platform
