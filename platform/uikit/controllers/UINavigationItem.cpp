/*
 * Each setter stores the new value first and then calls the one change handler, if set, so a
 * listener reads the updated item. Setting an equal value still notifies, and with no handler set
 * a change goes unheard.
 */
#include "platform/uikit/controllers/UINavigationItem.h"

#include <utility>

#include "platform/uikit/UIView.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"

namespace platform {

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
  titleView_ = std::move(view);
  notifyChange();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  leftBarButtonItem_ = std::move(item);
  notifyChange();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
  rightBarButtonItem_ = std::move(item);
  notifyChange();
}

void UINavigationItem::notifyChange() const {
  if (changed_) {
    changed_();
  }
}

}  // namespace platform
