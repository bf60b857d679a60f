/*
 * Implements the recording controller's overrides, each appending "name.call" to the shared log.
 * Appearance calls are tagged "(animated)" or "(still)", and containment calls carry the parent's
 * name. loadView and the two transition overrides record first and then call the base
 * implementation, so the view is still made and the transition still handled. The other overrides
 * only record.
 */
#include "tests/support/RecordingViewController.h"

namespace morvik::testing {
namespace {

// The suffix is appended right after the call name, giving e.g. "viewWillAppear(still)".
std::string how(bool animated) { return animated ? "(animated)" : "(still)"; }

// Names a parent for the log: "nil" when there is none, the recording name for a
// RecordingViewController, otherwise its class name.
std::string nameOf(const std::shared_ptr<platform::UIViewController>& controller) {
  if (!controller) {
    return "nil";
  }
  if (const auto recording = std::dynamic_pointer_cast<RecordingViewController>(controller)) {
    return recording->name();
  }
  return controller->className();
}

}  // namespace

void RecordingViewController::loadView() {
  record("loadView");
  // Recording before the base call puts loadView in the log ahead of any call the base
  // implementation causes while making the view.
  platform::UIViewController::loadView();
}

void RecordingViewController::viewDidLoad() { record("viewDidLoad"); }

void RecordingViewController::viewWillAppear(bool animated) { record("viewWillAppear" + how(animated)); }

void RecordingViewController::viewDidAppear(bool animated) { record("viewDidAppear" + how(animated)); }

void RecordingViewController::viewWillDisappear(bool animated) { record("viewWillDisappear" + how(animated)); }

void RecordingViewController::viewDidDisappear(bool animated) { record("viewDidDisappear" + how(animated)); }

void RecordingViewController::willMoveToParent(const std::shared_ptr<platform::UIViewController>& parent) {
  record("willMoveToParent(" + nameOf(parent) + ")");
}

void RecordingViewController::didMoveToParent(const std::shared_ptr<platform::UIViewController>& parent) {
  record("didMoveToParent(" + nameOf(parent) + ")");
}

void RecordingViewController::viewWillTransitionToSize(
    platform::CGSize size, const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) {
  record("viewWillTransitionToSize");
  // Forwarded so the base class's handling of the size change still runs after the call is logged.
  platform::UIViewController::viewWillTransitionToSize(size, coordinator);
}

void RecordingViewController::willTransitionToTraitCollection(
    const platform::UITraitCollection& traits,
    const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) {
  record("willTransitionToTraitCollection");
  platform::UIViewController::willTransitionToTraitCollection(traits, coordinator);
}

}  // namespace morvik::testing
