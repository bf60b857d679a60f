/*
 * Builds bar button items and delivers their taps. Each factory fills only the fields its kind
 * uses. The tint and enabled setters tell the bar through the change handler. `sendAction` passes
 * a tap to the target only while the item is enabled and the target still lives.
 */
#include "platform/uikit/controllers/UIBarButtonItem.h"

#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImage.h"

namespace platform {

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withTitle(std::string title, UIBarButtonItemStyle style,
                                                            const std::shared_ptr<NSObject>& target, Action action) {
  // A title item leaves the image and custom view nil. The target is stored weakly, so the item
  // does not keep it alive.
  auto item = make<UIBarButtonItem>();
  item->title_ = std::move(title);
  item->style_ = style;
  item->target_ = target;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                                                            const std::shared_ptr<NSObject>& target, Action action) {
  auto item = make<UIBarButtonItem>();
  item->image_ = std::move(image);
  item->style_ = style;
  item->target_ = target;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withCustomView(std::shared_ptr<UIView> view) {
  // A custom-view item has no target or action, so `sendAction` does nothing for it.
  auto item = make<UIBarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

void UIBarButtonItem::setTintColor(std::shared_ptr<UIColor> color) {
  tintColor_ = std::move(color);
  // The bar is notified on every call, even when the colour is unchanged.
  notifyChange();
}

void UIBarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  notifyChange();
}

void UIBarButtonItem::sendAction() {
  const auto target = target_.lock();
  if (enabled_ && target && action_) {
    // Holds the item by a shared pointer while the action runs.
    const auto self = sharedFrom(this);
    action_(*target, *this);
  }
}

void UIBarButtonItem::notifyChange() const {
  // With no handler set, a change goes unreported.
  if (changed_) {
    changed_();
  }
}

}  // namespace platform
