/*
 * Gives each collection view cell its pinned content view once the base initialisation has run.
 */
#include "platform/uikit/lists/UICollectionReusableView.h"

#include "platform/uikit/lists/ContentView.h"

namespace platform {

void UICollectionViewCell::didInit() {
  UICollectionReusableView::didInit();
  contentView_ = addPinnedContentView(*this);
}

}  // namespace platform
