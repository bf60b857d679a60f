/*
 * Makes a view the size of the container's bounds, adds it as a subview and activates four
 * equality constraints that tie its edges to the container's.
 */
#include "platform/uikit/lists/ContentView.h"

#include "platform/uikit/UIView.h"

namespace platform {

std::shared_ptr<UIView> addPinnedContentView(UIView& container) {
  auto contentView = make<UIView>(container.bounds());
  // Off so that no constraints from the autoresizing mask compete with the edge pins.
  contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
  container.addSubview(contentView);
  NSLayoutConstraint::activateConstraints({
      contentView->topAnchor()->constraintEqualToAnchor(container.topAnchor()),
      contentView->leadingAnchor()->constraintEqualToAnchor(container.leadingAnchor()),
      contentView->trailingAnchor()->constraintEqualToAnchor(container.trailingAnchor()),
      contentView->bottomAnchor()->constraintEqualToAnchor(container.bottomAnchor()),
  });
  return contentView;
}

}  // namespace platform
