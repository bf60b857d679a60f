#pragma once

#include "platform/foundation/Notification.h"

namespace morvik {

// The names the skeleton posts on the default notification centre, with the
// root view of the show or hide as object and no user info.
struct SkeletonNotifications {
  static inline const platform::Notification::Name skeletonWillAppear = "skeletonWillAppear";
  static inline const platform::Notification::Name skeletonDidAppear = "skeletonDidAppear";
  static inline const platform::Notification::Name skeletonWillUpdate = "skeletonWillUpdate";
  static inline const platform::Notification::Name skeletonDidUpdate = "skeletonDidUpdate";
  static inline const platform::Notification::Name skeletonWillDisappear = "skeletonWillDisappear";
  static inline const platform::Notification::Name skeletonDidDisappear = "skeletonDidDisappear";
};

}  // namespace morvik
