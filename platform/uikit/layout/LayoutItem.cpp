#include "platform/uikit/layout/LayoutItem.h"

#include <cstdio>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"

namespace platform {

const LayoutVariables* LayoutItem::variables(const NSObject& item) {
  if (const auto* view = dynamic_cast<const UIView*>(&item)) {
    return &view->layoutVariables();
  }
  if (const auto* guide = dynamic_cast<const UILayoutGuide*>(&item)) {
    return &guide->layoutVariables();
  }
  return nullptr;
}

std::shared_ptr<UIView> LayoutItem::hostView(const NSObject& item) {
  if (const auto* view = dynamic_cast<const UIView*>(&item)) {
    return std::const_pointer_cast<UIView>(sharedFrom(view));
  }
  if (const auto* guide = dynamic_cast<const UILayoutGuide*>(&item)) {
    return guide->owningView();
  }
  return nullptr;
}

std::shared_ptr<UIView> LayoutItem::container(const NSObject& item) {
  if (const auto* view = dynamic_cast<const UIView*>(&item)) {
    return view->superview();
  }
  if (const auto* guide = dynamic_cast<const UILayoutGuide*>(&item)) {
    return guide->owningView();
  }
  return nullptr;
}

std::string LayoutItem::shortDescription(const NSObject& item) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&item));
  std::string text = item.className() + ":" + address;
  if (const auto* guide = dynamic_cast<const UILayoutGuide*>(&item); guide && !guide->identifier().empty()) {
    text += " '" + guide->identifier() + "'";
  }
  return text;
}

}  // namespace platform
