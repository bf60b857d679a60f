/*
 * Installs a single process-wide dismissal hook that wraps whichever hook was there before. Each
 * dismissal is routed according to where the controller sits: a child of a panel, a panel itself,
 * or any other controller. Panels shown modally fall through to the previous dismissal, and all
 * other panels leave their parent.
 */
#include "panel/controller/SheetPanelDismissal.h"

#include <memory>

#include "panel/controller/SheetPanelController.h"

namespace morvik {

using platform::UIViewController;

void installSheetPanelDismissalHook() {
  // A function-local flag keeps every later panel creation from wrapping the hook again.
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  // Left alive for the process, as the hook it is captured by.
  const auto previous = std::make_shared<UIViewController::DismissalHook>();
  *previous = UIViewController::setDismissalHook(
      [previous](UIViewController& controller, bool animated, UIViewController::Completion completion) {
        // The previous hook, if any, runs; otherwise the platform's own dismissal runs. It
        // captures by reference, so it must run before the hook returns.
        const auto dismissAsBefore = [&] {
          if (*previous) {
            (*previous)(controller, animated, std::move(completion));
          } else {
            controller.platformDismiss(animated, std::move(completion));
          }
        };
        // The parent is checked first: a content controller dismissing itself affects its panel,
        // not just itself.
        if (const auto panel = std::dynamic_pointer_cast<SheetPanelController>(controller.parent())) {
          if (panel->presentingViewController()) {
            dismissAsBefore();
          } else {
            panel->removePanelFromParent(animated, std::move(completion));
          }
          return;
        }
        // A presented panel that also has a parent leaves the parent rather than being dismissed.
        if (auto* panel = dynamic_cast<SheetPanelController*>(&controller)) {
          if (panel->presentingViewController() && !panel->parent()) {
            dismissAsBefore();
          } else {
            panel->removePanelFromParent(animated, std::move(completion));
          }
          return;
        }
        dismissAsBefore();
      });
}

}  // namespace morvik
