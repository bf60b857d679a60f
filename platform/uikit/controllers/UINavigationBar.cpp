/*
 * Builds a navigation bar's views from its top navigation item. reloadItemViews rebuilds the left,
 * right and title views whenever the top item or one of its bar button items reports a change, and
 * layoutSubviews then places them. Change handlers sit on the top item and on the current left and
 * right items. Each captures the bar weakly and is cleared before the items are replaced, so only
 * items still shown call back. makeItemView turns a bar button item into its custom view or a
 * system button, and viewForItem maps an item back to that view.
 */
#include "platform/uikit/controllers/UINavigationBar.h"

#include <algorithm>
#include <string>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/controllers/UINavigationItem.h"
#include "platform/uikit/controls/UIButton.h"

namespace platform {
namespace {

// Takes the bounds when either side is nonzero, else what fits a zero proposal: bounds of 0×0 fall
// back to sizeThatFits, while 30×0 stays 30×0.
CGSize sizeOf(const UIView& view) {
  const CGSize size = view.bounds().size;
  return size.width > 0 || size.height > 0 ? size : view.sizeThatFits({0, 0});
}

}  // namespace

void UINavigationBar::didInit() {
  UIView::didInit();
  shadowView_ = make<UIView>();
  // Black at 30% opacity; layoutSubviews frames it below the bar and setValue hides it.
  shadowView_->setBackgroundColor(UIColor::withWhite(0, 0.3));
  addSubview(shadowView_);
}

void UINavigationBar::setTopItem(std::shared_ptr<UINavigationItem> item) {
  // Unhooks the old item, so its later changes no longer reload this bar.
  if (topItem_) {
    topItem_->setChangeHandler(nullptr);
  }
  topItem_ = std::move(item);
  if (topItem_) {
    // Weak capture: after the bar is gone, lock fails and a change does nothing.
    topItem_->setChangeHandler([bar = weakFrom(this)] {
      if (const auto self = bar.lock()) {
        self->reloadItemViews();
      }
    });
  }
  // Runs for a null item too, so the previous item views come down.
  reloadItemViews();
}

void UINavigationBar::setValue(bool value, std::string_view key) {
  // Raises before touching any state, so hidesShadow_ and the shadow's hidden flag stay in step.
  if (key != "hidesShadow") {
    NSException{"NSUnknownKeyException", description() +
                                             " setValue:forUndefinedKey:]: this class is not key value "
                                             "coding-compliant for the key " +
                                             std::string(key) + "."}
        .raise();
  }
  hidesShadow_ = value;
  shadowView_->setHidden(value);
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const UIBarButtonItem& item) const {
  // Matched by address against the top item's current items; a matched item without a view still
  // yields null.
  if (topItem_ && topItem_->leftBarButtonItem().get() == &item) {
    return leftView_;
  }
  if (topItem_ && topItem_->rightBarButtonItem().get() == &item) {
    return rightView_;
  }
  return nullptr;
}

std::shared_ptr<UIView> UINavigationBar::makeItemView(const std::shared_ptr<UIBarButtonItem>& item) const {
  // A custom view wins over title and image; a null item gives no view.
  if (!item || item->customView()) {
    return item ? item->customView() : nullptr;
  }
  // An item with neither title nor image leaves its side empty, and layout then keeps that margin
  // free.
  if (!item->title() && !item->image()) {
    return nullptr;
  }
  auto button = UIButton::withType(UIButtonType::system);
  button->titleLabel()->setFont(item->style() == UIBarButtonItemStyle::done
                                    ? UIFont::systemFont(titleFontSize, UIFont::Weight::semibold)
                                    : UIFont::systemFont(titleFontSize));
  button->setTitle(item->title(), UIControlState::normal());
  button->setImage(item->image(), UIControlState::normal());
  button->setTintColor(item->tintColor());
  button->setEnabled(item->isEnabled());
  // The item is the target; the selector casts it back and forwards the tap to sendAction, doing
  // nothing for a target of another type.
  button->addTarget(item,
                    Selector{"sendAction",
                             [](NSObject* target, UIControl&, const UIEvent*) {
                               if (auto* barItem = dynamic_cast<UIBarButtonItem*>(target)) {
                                 barItem->sendAction();
                               }
                             }},
                    UIControlEvents::touchUpInside());
  const CGSize fitting = button->sizeThatFits({0, 0});
  // Each side is at least minimumButtonSize: a fit of 30×20 becomes 44×44, and 60×20 becomes
  // 60×44.
  button->setFrame({0, 0, std::max(fitting.width, minimumButtonSize), std::max(fitting.height, minimumButtonSize)});
  return button;
}

void UINavigationBar::reloadItemViews() {
  for (const auto& view : {leftView_, rightView_, titleView_}) {
    // Only views this bar still parents are removed; a custom view moved elsewhere stays where it
    // is.
    if (view && view->superview().get() == this) {
      view->removeFromSuperview();
    }
  }
  for (const auto& item : {leftItem_, rightItem_}) {
    if (item) {
      // The old items are unhooked before the new ones are hooked, so an item that stays ends with
      // exactly one handler.
      item->setChangeHandler(nullptr);
    }
  }
  leftItem_ = topItem_ ? topItem_->leftBarButtonItem() : nullptr;
  rightItem_ = topItem_ ? topItem_->rightBarButtonItem() : nullptr;
  for (const auto& item : {leftItem_, rightItem_}) {
    if (item) {
      item->setChangeHandler([bar = weakFrom(this)] {
        if (const auto self = bar.lock()) {
          self->reloadItemViews();
        }
      });
    }
  }
  // A fresh system button is built on every reload, so earlier buttons are dropped.
  leftView_ = makeItemView(leftItem_);
  rightView_ = makeItemView(rightItem_);
  titleView_ = topItem_ ? topItem_->titleView() : nullptr;
  // The title is added first, so the side views stack above it.
  for (const auto& view : {titleView_, leftView_, rightView_}) {
    if (view) {
      addSubview(view);
    }
  }
  setNeedsLayout();
}

void UINavigationBar::layoutSubviews() {
  const CGRect bounds = this->bounds();
  // One device pixel: at scale 2 this is 0.5 points.
  const CGFloat hairline = 1 / UIScreen::main()->scale();
  // At y equal to the height, just below the bar's bottom edge.
  shadowView_->setFrame({0, bounds.height(), bounds.width(), hairline});

  // leading and trailing bound the span still free for the title.
  CGFloat leading = margin;
  CGFloat trailing = bounds.width() - margin;
  if (leftView_) {
    const CGSize size = sizeOf(*leftView_);
    leftView_->setFrame({leading, (bounds.height() - size.height) / 2, size.width, size.height});
    // Width 375 with a left view 44 wide: the view goes at x 8 and leading becomes 60.
    leading += size.width + margin;
  }
  if (rightView_) {
    const CGSize size = sizeOf(*rightView_);
    trailing -= size.width;
    // Continuing the example, a right view 44 wide goes at x 323, and trailing becomes 315.
    rightView_->setFrame({trailing, (bounds.height() - size.height) / 2, size.width, size.height});
    trailing -= margin;
  }
  if (titleView_) {
    const CGSize size = sizeOf(*titleView_);
    // The title width is clipped to the free span and never goes negative.
    const CGFloat width = std::min(size.width, std::max(trailing - leading, 0.0));
    const CGFloat centred = (bounds.width() - width) / 2;
    // The title is centred on the whole bar, then kept inside the free span. A 200-wide title
    // gives 87.5, within 60…115. With leading 136 and trailing 315, the width becomes 179 and x is
    // clamped to 136; the max keeps the range valid when it is empty.
    const CGFloat x = std::clamp(centred, leading, std::max(leading, trailing - width));
    titleView_->setFrame({x, (bounds.height() - size.height) / 2, width, size.height});
  }
}

}  // namespace platform
