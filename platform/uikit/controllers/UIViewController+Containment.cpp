// UIViewController's children; the rest of UIViewController is in platform/uikit/UIViewController.cpp.
#include <algorithm>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/controllers/UINavigationController.h"

namespace platform {

// Null, the controller itself and a controller that is already a child are all ignored, so adding
// the same child twice never lists it twice in children_.
void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
  const auto self = sharedFrom(this);
  if (!child || child == self || child->parent() == self) {
    return;
  }
  // A child of another controller is detached first, which sends it didMoveToParent(nullptr)
  // before it hears about the new parent.
  if (child->parent()) {
    child->removeFromParent();
  }
  // Only willMoveToParent is sent here; addChild never calls didMoveToParent with the new parent.
  child->willMoveToParent(self);
  children_.push_back(child);
  child->parent_ = self;
}

void UIViewController::removeFromParent() {
  const auto parent = parent_.lock();
  if (!parent) {
    return;
  }
  const auto self = sharedFrom(this);
  // Removes every entry equal to this controller from the parent's list.
  std::erase(parent->children_, self);
  parent_.reset();
  // Sent after the link is cut, so parent() is already empty inside it; willMoveToParent(nullptr)
  // is not sent here.
  didMoveToParent(nullptr);
}

void UIViewController::willMoveToParent(const std::shared_ptr<UIViewController>&) {}

void UIViewController::didMoveToParent(const std::shared_ptr<UIViewController>&) {}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
  // Walks up the parent chain and returns the nearest ancestor that is a UINavigationController,
  // or nullptr when there is none.
  for (auto each = parent(); each; each = each->parent()) {
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(each)) {
      return navigation;
    }
  }
  return nullptr;
}

}  // namespace platform
