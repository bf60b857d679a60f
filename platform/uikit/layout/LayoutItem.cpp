#include "platform/uikit/layout/LayoutItem.h"

#include <cstdio>
#include <typeinfo>
#include <unordered_map>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"

namespace platform {
namespace {

enum class ItemKind { view, guide, none };

// What an object's class is, found once per class: layout asks it of every
// item many times a pass, and a dynamic_cast through a view's several bases
// costs more than the work around it. Both UIView and UILayoutGuide have
// NSObject as a non-virtual base, so once the class is known a static_cast
// reaches them.
ItemKind kindOf(const NSObject& object) {
  // By the class's type_info object: a class whose type_info is repeated in
  // another library is merely found twice.
  thread_local std::unordered_map<const std::type_info*, ItemKind> known;
  const std::type_info* type = &typeid(object);
  if (const auto found = known.find(type); found != known.end()) {
    return found->second;
  }
  const ItemKind kind = dynamic_cast<const UIView*>(&object) != nullptr          ? ItemKind::view
                        : dynamic_cast<const UILayoutGuide*>(&object) != nullptr ? ItemKind::guide
                                                                                 : ItemKind::none;
  known.emplace(type, kind);
  return kind;
}

}  // namespace

const UIView* LayoutItem::asView(const NSObject* object) {
  return object != nullptr && kindOf(*object) == ItemKind::view ? static_cast<const UIView*>(object) : nullptr;
}

UIView* LayoutItem::asView(NSObject* object) {
  return const_cast<UIView*>(asView(static_cast<const NSObject*>(object)));
}

const UILayoutGuide* LayoutItem::asGuide(const NSObject* object) {
  return object != nullptr && kindOf(*object) == ItemKind::guide ? static_cast<const UILayoutGuide*>(object) : nullptr;
}

const LayoutVariables* LayoutItem::variables(const NSObject& item) {
  if (const auto* view = asView(&item)) {
    return &view->layoutVariables();
  }
  if (const auto* guide = asGuide(&item)) {
    return &guide->layoutVariables();
  }
  return nullptr;
}

std::shared_ptr<UIView> LayoutItem::hostView(const NSObject& item) {
  if (const auto* view = asView(&item)) {
    return std::const_pointer_cast<UIView>(sharedFrom(view));
  }
  if (const auto* guide = asGuide(&item)) {
    return guide->owningView();
  }
  return nullptr;
}

std::shared_ptr<UIView> LayoutItem::container(const NSObject& item) {
  if (const auto* view = asView(&item)) {
    return view->superview();
  }
  if (const auto* guide = asGuide(&item)) {
    return guide->owningView();
  }
  return nullptr;
}

std::string LayoutItem::shortDescription(const NSObject& item) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&item));
  std::string text = item.className() + ":" + address;
  if (const auto* guide = asGuide(&item); guide && !guide->identifier().empty()) {
    text += " '" + guide->identifier() + "'";
  }
  return text;
}

}  // namespace platform
