#include "skeleton/flow/SkeletonFlow.h"

#include <memory>
#include <vector>

#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/SkeletonVisibility.h"
#include "skeleton/collections/CollectionSkeleton.h"
#include "skeleton/flow/SkeletonActivity.h"
#include "skeleton/flow/SkeletonChildren.h"
#include "skeleton/flow/SkeletonFlowHandler.h"
#include "skeleton/flow/SkeletonHooks.h"
#include "skeleton/layers/ViewSkeletonLayer.h"
#include "skeleton/state/Recoverable.h"

namespace morvik {

using platform::UIView;
using Properties = SkeletonViewProperties;

namespace {

using Views = std::vector<std::shared_ptr<UIView>>;

// Walks `children` of `view` with what is known of their activity. A table
// or a collection may have swapped its rows for others on the way down to
// them: its children are worked out afresh.
template <typename Walk>
void walkChildren(const UIView& view, const Views& children, SkeletonActivity& known, const Walk& walk) {
  SkeletonActivity rows;
  SkeletonActivity& activity = CollectionSkeleton::isCollection(view) ? rows : known;
  for (const auto& child : children) {
    walk(*child, activity);
  }
}

void showTree(UIView& view, const SkeletonConfig& config, bool isRoot, SkeletonActivity& activity) {
  SkeletonVisibility::hideForSkeleton(view);
  if (!Properties::isSkeletonable(view) || activity.isActive(view)) {
    return;
  }
  Properties::setCurrentSkeletonConfig(view, config);
  if (isRoot) {
    // Of the requests of one walk only the first could take effect.
    SkeletonHooks::scheduleInstall(view);
  }
  CollectionSkeleton::addDummyDataSourceIfNeeded(view);
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    // A table without rows to walk has just become active on its own.
    if (Properties::skeletonStatus(view) != SkeletonStatus::on) {
      Recoverable::saveViewState(view);
      Recoverable::prepareViewForSkeleton(view);
      ViewSkeletonLayer::addSkeletonLayer(view, config);
    }
  } else {
    walkChildren(view, children, activity,
                 [&config](UIView& child, SkeletonActivity& known) { showTree(child, config, false, known); });
  }
  if (isRoot) {
    if (const auto delegate = Properties::skeletonFlowDelegate(view)) {
      delegate->didShowSkeletons(view);
    }
  }
}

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

void updateTree(UIView& view, const SkeletonConfig& config, SkeletonActivity& activity) {
  Properties::setCurrentSkeletonConfig(view, config);
  CollectionSkeleton::updateDummyDataSourceIfNeeded(view);
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    updateLeafLayer(view, config);
    return;
  }
  walkChildren(view, children, activity, [&config](UIView& child, SkeletonActivity& known) {
    if (known.isActive(child)) {
      updateTree(child, config, known);
    }
  });
}

void hideTree(UIView& view, bool reloadDataAfter, const SkeletonTransitionStyle& transition, bool isRoot,
              SkeletonActivity& activity) {
  // Before the active test: a view the skeleton hid is shown again even
  // when it took no other part (a root that is not skeletonable).
  SkeletonVisibility::showAfterSkeleton(view);
  if (!activity.isActive(view)) {
    return;
  }
  Properties::setCurrentSkeletonTransition(view, transition);
  if (isRoot) {
    // Of the requests of one walk only the first could take effect.
    SkeletonHooks::scheduleRemoval();
  }
  CollectionSkeleton::removeDummyDataSourceIfNeeded(view, reloadDataAfter);
  const auto children = SkeletonChildren::subviewsSkeletonables(view);
  if (children.empty()) {
    Recoverable::recoverViewState(view, false);
    ViewSkeletonLayer::removeSkeletonLayer(view);
  } else {
    walkChildren(view, children, activity, [&](UIView& child, SkeletonActivity& known) {
      hideTree(child, reloadDataAfter, transition, false, known);
    });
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
  SkeletonActivity activity;
  showTree(view, config, isRoot, activity);
}

void SkeletonFlow::updateSkeleton(UIView& root, const SkeletonConfig& config, bool notifyDelegate) {
  Properties::setIsSkeletonAnimated(root, config.animated);
  if (notifyDelegate) {
    if (const auto delegate = Properties::skeletonFlowDelegate(root)) {
      delegate->willBeginUpdatingSkeletons(root);
    }
  }
  SkeletonActivity activity;
  if (!activity.isActive(root)) {
    return;
  }
  updateTree(root, config, activity);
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
  SkeletonActivity activity;
  hideTree(root, reloadDataAfter, transition, true, activity);
}

bool SkeletonFlow::isSkeletonActive(const UIView& view) { return SkeletonActivity().isActive(view); }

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
  if (Properties::isSkeletonAnimated(view)) {
    return;
  }
  if (const auto animation = Properties::currentSkeletonAnimation(view)) {
    ViewSkeletonLayer::startSkeletonAnimation(view, *animation);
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
