#include "skeleton/SkeletonViewProperties.h"

#include <memory>
#include <unordered_map>

#include "skeleton/SkeletonAppearance.h"

namespace morvik {

namespace {

// Association keys: one per property, private to the skeleton.
const char isSkeletonableKey = 0;
const char isHiddenWhenSkeletonIsActiveKey = 0;
const char isUserInteractionDisabledWhenSkeletonIsActiveKey = 0;
const char skeletonCornerRadiusKey = 0;
const char skeletonStatusKey = 0;
const char skeletonLayerKey = 0;
const char currentSkeletonConfigKey = 0;
const char skeletonFlowDelegateKey = 0;
const char isSkeletonAnimatedKey = 0;
const char delayedShowSkeletonWorkItemKey = 0;

using platform::UIView;

// The views whose status is on, each as its status last said.
std::unordered_map<const UIView*, std::weak_ptr<UIView>>& viewsWithStatusOn() {
  static std::unordered_map<const UIView*, std::weak_ptr<UIView>> views;
  return views;
}

}  // namespace

bool SkeletonViewProperties::isSkeletonable(const UIView& view) {
  return view.associatedObject<bool>(&isSkeletonableKey, false);
}
void SkeletonViewProperties::setIsSkeletonable(UIView& view, bool skeletonable) {
  view.setAssociatedObject(&isSkeletonableKey, skeletonable);
}

bool SkeletonViewProperties::isHiddenWhenSkeletonIsActive(const UIView& view) {
  return view.associatedObject<bool>(&isHiddenWhenSkeletonIsActiveKey, false);
}
void SkeletonViewProperties::setIsHiddenWhenSkeletonIsActive(UIView& view, bool hidden) {
  view.setAssociatedObject(&isHiddenWhenSkeletonIsActiveKey, hidden);
}

bool SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(const UIView& view) {
  return view.associatedObject<bool>(&isUserInteractionDisabledWhenSkeletonIsActiveKey, true);
}
void SkeletonViewProperties::setIsUserInteractionDisabledWhenSkeletonIsActive(UIView& view, bool disabled) {
  view.setAssociatedObject(&isUserInteractionDisabledWhenSkeletonIsActiveKey, disabled);
}

float SkeletonViewProperties::skeletonCornerRadius(const UIView& view) {
  return view.associatedObject<float>(&skeletonCornerRadiusKey, SkeletonAppearance::shared().skeletonCornerRadius);
}
void SkeletonViewProperties::setSkeletonCornerRadius(UIView& view, float radius) {
  view.setAssociatedObject(&skeletonCornerRadiusKey, radius);
}

SkeletonStatus SkeletonViewProperties::skeletonStatus(const UIView& view) {
  return view.associatedObject<SkeletonStatus>(&skeletonStatusKey, SkeletonStatus::off);
}
void SkeletonViewProperties::setSkeletonStatus(UIView& view, SkeletonStatus status) {
  view.setAssociatedObject(&skeletonStatusKey, status);
  if (status == SkeletonStatus::on) {
    viewsWithStatusOn()[&view] = platform::weakFrom(&view);
  } else {
    viewsWithStatusOn().erase(&view);
  }
}
bool SkeletonViewProperties::isAnyStatusOn() {
  // A view gone while on counts no more; each such entry is dropped once.
  auto& views = viewsWithStatusOn();
  for (auto entry = views.begin(); entry != views.end(); entry = views.erase(entry)) {
    if (!entry->second.expired()) {
      return true;
    }
  }
  return false;
}

std::optional<SkeletonLayer> SkeletonViewProperties::skeletonLayer(const UIView& view) {
  return view.associatedObject<std::optional<SkeletonLayer>>(&skeletonLayerKey, std::nullopt);
}
void SkeletonViewProperties::setSkeletonLayer(UIView& view, std::optional<SkeletonLayer> layer) {
  view.setAssociatedObject(&skeletonLayerKey, std::move(layer));
}

std::optional<SkeletonConfig> SkeletonViewProperties::currentSkeletonConfig(const UIView& view) {
  return view.associatedObject<std::optional<SkeletonConfig>>(&currentSkeletonConfigKey, std::nullopt);
}
void SkeletonViewProperties::setCurrentSkeletonConfig(UIView& view, std::optional<SkeletonConfig> config) {
  view.setAssociatedObject(&currentSkeletonConfigKey, std::move(config));
}

std::shared_ptr<SkeletonFlowDelegate> SkeletonViewProperties::skeletonFlowDelegate(const UIView& view) {
  return view.associatedObject<std::shared_ptr<SkeletonFlowDelegate>>(&skeletonFlowDelegateKey);
}
void SkeletonViewProperties::setSkeletonFlowDelegate(UIView& view, std::shared_ptr<SkeletonFlowDelegate> delegate) {
  view.setAssociatedObject(&skeletonFlowDelegateKey, std::move(delegate));
}

bool SkeletonViewProperties::isSkeletonAnimated(const UIView& view) {
  return view.associatedObject<bool>(&isSkeletonAnimatedKey, false);
}
void SkeletonViewProperties::setIsSkeletonAnimated(UIView& view, bool animated) {
  view.setAssociatedObject(&isSkeletonAnimatedKey, animated);
}

std::shared_ptr<platform::DispatchWorkItem> SkeletonViewProperties::delayedShowSkeletonWorkItem(const UIView& view) {
  return view.associatedObject<std::shared_ptr<platform::DispatchWorkItem>>(&delayedShowSkeletonWorkItemKey);
}
void SkeletonViewProperties::setDelayedShowSkeletonWorkItem(UIView& view,
                                                            std::shared_ptr<platform::DispatchWorkItem> item) {
  view.setAssociatedObject(&delayedShowSkeletonWorkItemKey, std::move(item));
}

}  // namespace morvik
