/*
 * Posts a skeleton notification for each step of a show, an update and a hide, with the root as
 * its object. Beginning a show also starts following the app's state for the root. Beginning a
 * hide stops following it, so the background flag is kept only while the skeleton is up.
 */
#include "skeleton/flow/SkeletonFlowHandler.h"

#include "platform/foundation/NotificationCenter.h"
#include "skeleton/SkeletonNotifications.h"
#include "skeleton/flow/SkeletonApplicationState.h"

namespace morvik {

namespace {

void post(const platform::Notification::Name& name, platform::UIView& root) {
  platform::NotificationCenter::defaultCenter()->post(name, platform::sharedFrom(&root));
}

}  // namespace

void SkeletonFlowHandler::willBeginShowingSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonWillAppear, root);
  SkeletonApplicationState::addObservers(root);
}

void SkeletonFlowHandler::didShowSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonDidAppear, root);
}

void SkeletonFlowHandler::willBeginUpdatingSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonWillUpdate, root);
}

void SkeletonFlowHandler::didUpdateSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonDidUpdate, root);
}

void SkeletonFlowHandler::willBeginHidingSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonWillDisappear, root);
  // Stopped at the start of the hide, so becoming active while the hide is still underway does not
  // restart the animation.
  SkeletonApplicationState::removeObservers(root);
}

void SkeletonFlowHandler::didHideSkeletons(platform::UIView& root) {
  post(SkeletonNotifications::skeletonDidDisappear, root);
}

}  // namespace morvik
