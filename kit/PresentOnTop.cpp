/*
 * Presents a controller over whatever is already presented. topOfPresentations walks the chain of
 * presentations, and presentOnTop either presents at once or, while a transition runs, schedules a
 * retry on the main queue. The retry starts again from the original presenter.
 */
#include "kit/PresentOnTop.h"

#include <utility>

#include "kit/UIUtils.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"

namespace morvik {
namespace {

std::shared_ptr<platform::UIViewController> topOfPresentations(std::shared_ptr<platform::UIViewController> controller) {
  // Follows presentedViewController to the end; a presenter with nothing presented is its own top.
  while (auto presented = controller->presentedViewController()) {
    controller = std::move(presented);
  }
  return controller;
}

}  // namespace

std::shared_ptr<platform::UIViewController> activeRootViewController() {
  const auto window = UIUtils::currentActiveKeyWindow();
  return window ? window->rootViewController() : nullptr;
}

void presentOnTop(const std::shared_ptr<platform::UIViewController>& presenter,
                  std::shared_ptr<platform::UIViewController> controller, bool animated) {
  const auto top = topOfPresentations(presenter);
  const auto running = top->transitionCoordinator();
  if (!running) {
    top->present(controller, animated, nullptr);
    return;
  }
  // The transition's completions still run inside it: the try comes one
  // main-queue turn after them, and looks for the top again.
  auto tryAgain = [weakPresenter = std::weak_ptr(presenter), controller, animated] {
    platform::DispatchQueue::main()->async([weakPresenter, controller, animated] {
      if (const auto stillThere = weakPresenter.lock()) {
        presentOnTop(stillThere, controller, animated);
      }
    });
  };
  // When the coordinator does not take the block, the retry is scheduled straight away, so the
  // request is not dropped.
  if (!running->animateAlongsideTransition(nullptr, [tryAgain](const auto&) { tryAgain(); })) {
    tryAgain();
  }
}

}  // namespace morvik
