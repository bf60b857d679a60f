#include "skeleton/flow/SkeletonFlow.h"

#include <memory>

#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/SkeletonVisibility.h"
#include "skeleton/collections/CollectionSkeleton.h"
#include "skeleton/flow/SkeletonChildren.h"
#include "skeleton/flow/SkeletonFlowHandler.h"
#include "skeleton/flow/SkeletonHooks.h"
#include "skeleton/layers/ViewSkeletonLayer.h"
#include "skeleton/state/Recoverable.h"

namespace morvik {

using platform::UIView;
using Properties = SkeletonViewProperties;

namespace {

bool isLeaf(const UIView& view) { return SkeletonChildren::subviewsSkeletonables(view).empty(); }

void updateLeafLayer(UIView& leaf, const SkeletonConfig& config) {
  const auto layer = Properties::skeletonLayer(leaf);
  if (layer && layer->type() != config.type) {
    ViewSkeletonLayer::removeSkeletonLayer(leaf);
    // Without a transition the old placeholder takes the configuration
    // with it at once; the hide needs it for the new one.
    Properties::setCurrentSkeletonConfig(leaf, config);
    ViewSkeletonLayer::addSkeletonLayer(leaf, config);
    return;
  }
  ViewSkeletonLayer::updateSkeletonLayer(leaf, config);
}

void updateSkeletonTree(UIView& view, const SkeletonConfig& config) {
  Properties::setCurrentSkeletonConfig(view, config);
  CollectionSkeleton::updateDummyDataSourceIfNeeded(view);
  if (isLeaf(view)) {
    updateLeafLayer(view, config);
    return;
  }
  for (const auto& child : SkeletonChildren::subviewsSkeletonables(view)) {
    if (SkeletonFlow::isSkeletonActive(*child)) {
      updateSkeletonTree(*child, config);
    }
  }
}

void hideSkeletonTree(UIView& view, bool reloadDataAfter, const SkeletonTransitionStyle& transition, bool isRoot) {
  // Before the active test: a view the skeleton hid is shown again even
  // when it took no other part (a root that is not skeletonable).
  SkeletonVisibility::showAfterSkeleton(view);
  if (!SkeletonFlow::isSkeletonActive(view)) {
    return;
  }
  if (auto config = Properties::currentSkeletonConfig(view)) {
    config->transition = transition;
    Properties::setCurrentSkeletonConfig(view, config);
  }
  SkeletonHooks::scheduleRemoval();
  CollectionSkeleton::removeDummyDataSourceIfNeeded(view, reloadDataAfter);
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    Recoverable::recoverViewState(view, false);
    ViewSkeletonLayer::removeSkeletonLayer(view);
  } else {
    for (const auto& child : children) {
      hideSkeletonTree(*child, reloadDataAfter, transition, false);
    }
  }
  if (isRoot) {
    if (const auto delegate = Properties::skeletonFlowDelegate(view)) {
      Properties::setSkeletonFlowDelegate(view, nullptr);
      delegate->didHideSkeletons(view);
    }
  }
}

}  // namespace

void SkeletonFlow::showSkeleton(UIView& root, const SkeletonConfig& config, bool notifyDelegate) {
  Properties::setIsSkeletonAnimated(root, config.animated);
  if (notifyDelegate) {
    const auto handler = std::make_shared<SkeletonFlowHandler>();
    Properties::setSkeletonFlowDelegate(root, handler);
    handler->willBeginShowingSkeletons(root);
  }
  showSkeletonTree(root, config, true);
}

void SkeletonFlow::showSkeletonTree(UIView& view, const SkeletonConfig& config, bool isRoot) {
  SkeletonVisibility::hideForSkeleton(view);
  if (!Properties::isSkeletonable(view) || isSkeletonActive(view)) {
    return;
  }
  Properties::setCurrentSkeletonConfig(view, config);
  SkeletonHooks::scheduleInstall(view);
  CollectionSkeleton::addDummyDataSourceIfNeeded(view);
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    if (!isSkeletonActive(view)) {
      Recoverable::saveViewState(view);
      Recoverable::prepareViewForSkeleton(view);
      ViewSkeletonLayer::addSkeletonLayer(view, config);
    }
  } else {
    for (const auto& child : children) {
      showSkeletonTree(*child, config, false);
    }
  }
  if (isRoot) {
    if (const auto delegate = Properties::skeletonFlowDelegate(view)) {
      delegate->didShowSkeletons(view);
    }
  }
}

void SkeletonFlow::updateSkeleton(UIView& root, const SkeletonConfig& config, bool notifyDelegate) {
  Properties::setIsSkeletonAnimated(root, config.animated);
  if (notifyDelegate) {
    if (const auto delegate = Properties::skeletonFlowDelegate(root)) {
      delegate->willBeginUpdatingSkeletons(root);
    }
  }
  if (!isSkeletonActive(root)) {
    return;
  }
  updateSkeletonTree(root, config);
  if (const auto delegate = Properties::skeletonFlowDelegate(root)) {
    delegate->didUpdateSkeletons(root);
  }
}

void SkeletonFlow::hideSkeleton(UIView& root, bool reloadDataAfter, const SkeletonTransitionStyle& transition) {
  if (const auto pending = Properties::delayedShowSkeletonWorkItem(root)) {
    pending->cancel();
  }
  if (const auto delegate = Properties::skeletonFlowDelegate(root)) {
    delegate->willBeginHidingSkeletons(root);
  }
  hideSkeletonTree(root, reloadDataAfter, transition, true);
}

bool SkeletonFlow::isSkeletonActive(const UIView& view) {
  if (Properties::skeletonStatus(view) == SkeletonStatus::on) {
    return true;
  }
  for (const auto& child : SkeletonChildren::subviewsSkeletonables(view)) {
    if (isSkeletonActive(*child)) {
      return true;
    }
  }
  return false;
}

void SkeletonFlow::layoutSkeletonIfNeeded(UIView& view) {
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (!children.empty()) {
    for (const auto& child : children) {
      layoutSkeletonIfNeeded(*child);
    }
    return;
  }
  if (!isSkeletonActive(view)) {
    // A placeholder fading out keeps its configuration to the fade's end:
    // it is neither resized nor animated again.
    return;
  }
  if (Properties::isSkeletonable(view)) {
    if (const auto layer = Properties::skeletonLayer(view)) {
      layer->updateBounds();
    }
  }
  const auto config = Properties::currentSkeletonConfig(view);
  if (config && config->animated && !Properties::isSkeletonAnimated(view)) {
    ViewSkeletonLayer::startSkeletonAnimation(view, config->animation);
  }
}

void SkeletonFlow::startSkeletonAnimation(UIView& view, const SkeletonLayerAnimation& animation) {
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    ViewSkeletonLayer::startSkeletonAnimation(view, animation);
    return;
  }
  for (const auto& child : children) {
    startSkeletonAnimation(*child, animation);
  }
}

}  // namespace morvik
