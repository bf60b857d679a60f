/*
 * Keeps one observer per root as an associated object and registers it for three application
 * notifications: becoming active, entering the background and terminating. On entering the
 * background it stores under needAnimateSkeletonKey whether the root's skeleton is active and
 * animated. On becoming active it restarts the animation when that flag is set, and termination
 * clears the flag.
 */
#include "skeleton/flow/SkeletonApplicationState.h"

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"

namespace morvik {

using platform::UIApplication;
using platform::UIView;

namespace {

// The key is this variable's address, not its value.
const char applicationObserverKey = 0;

// The root's observer, which the root keeps: registrations are weak.
class ApplicationObserver {
public:
  // The root is held weakly: the root owns this observer, so a strong reference back would keep
  // both alive.
  explicit ApplicationObserver(const std::shared_ptr<UIView>& root) : root_(root) {}

  void appDidBecomeActive() {
    const auto root = root_.lock();
    if (root && platform::UserDefaults::standard()->boolForKey(SkeletonApplicationState::needAnimateSkeletonKey)) {
      // An empty animation argument starts the default one.
      SkeletonFlow::startSkeletonAnimation(*root, {});
    }
  }
  void appDidEnterBackground() {
    const auto root = root_.lock();
    // A freed root stores false.
    const bool animating =
        root && SkeletonFlow::isSkeletonActive(*root) && SkeletonViewProperties::isSkeletonAnimated(*root);
    platform::UserDefaults::standard()->set(animating, SkeletonApplicationState::needAnimateSkeletonKey);
  }
  void willTerminateNotification() {
    platform::UserDefaults::standard()->set(false, SkeletonApplicationState::needAnimateSkeletonKey);
  }

private:
  std::weak_ptr<UIView> root_;
};

}  // namespace

void SkeletonApplicationState::addObservers(UIView& root) {
  // Clearing first means a second call replaces the earlier registration instead of adding another
  // one.
  removeObservers(root);
  const auto observer = std::make_shared<ApplicationObserver>(platform::sharedFrom(&root));
  root.setAssociatedObject(&applicationObserverKey, observer);
  const auto& center = platform::NotificationCenter::defaultCenter();
  center->addObserver(observer, &ApplicationObserver::appDidBecomeActive,
                      std::string(UIApplication::didBecomeActiveNotification));
  center->addObserver(observer, &ApplicationObserver::appDidEnterBackground,
                      std::string(UIApplication::didEnterBackgroundNotification));
  center->addObserver(observer, &ApplicationObserver::willTerminateNotification,
                      std::string(UIApplication::willTerminateNotification));
}

void SkeletonApplicationState::removeObservers(UIView& root) {
  // With no observer nothing is registered, so there is nothing to undo.
  const auto observer = root.associatedObject<std::shared_ptr<ApplicationObserver>>(&applicationObserverKey);
  if (!observer) {
    return;
  }
  // The observer is unregistered before the root lets go of it.
  platform::NotificationCenter::defaultCenter()->removeObserver(observer.get());
  root.removeAssociatedObject(&applicationObserverKey);
}

}  // namespace morvik
