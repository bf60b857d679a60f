#pragma once

#include <memory>
#include <string>

#include "platform/objc/NSObject.h"
#include "platform/uikit/layout/LayoutVariables.h"

namespace platform {

class UILayoutGuide;
class UIView;

// What layout code needs to know of a constraint item, which is a view or a
// layout guide (any other object is not an item). Stateless.
class LayoutItem {
public:
  static bool isItem(const NSObject& item) { return variables(item) != nullptr; }
  // The object as a view, or as a guide; nullptr when it is not one (or is null).
  static const UIView* asView(const NSObject* object);
  static UIView* asView(NSObject* object);
  static const UILayoutGuide* asGuide(const NSObject* object);
  // The item's variables; nullptr for an object that is not an item.
  static const LayoutVariables* variables(const NSObject& item);
  // The view the item counts as for installation and engines: the view
  // itself, or a guide's owning view (nil for a guide without one).
  static std::shared_ptr<UIView> hostView(const NSObject& item);
  // The view whose layout space the item's frame is measured from: a view's
  // superview, a guide's owning view.
  static std::shared_ptr<UIView> container(const NSObject& item);
  // "UIView:0x…" (a guide: "UILayoutGuide:0x… 'identifier'").
  static std::string shortDescription(const NSObject& item);
};

}  // namespace platform
