/*
 * Implements the panel's pan recognizer. Each of its four delegate questions passes through
 * `routed`, which asks the application's proxy first and the panel core only when the proxy
 * returns nullopt. The recognizer accepts only a router as its delegate. On touch-down it records
 * where the touch landed. It enters `began` at once when the core's transition or move animator is
 * running, so the drag handler takes over the moving surface.
 */
#include "panel/interaction/SheetPanelPanGestureRecognizer.h"

#include "panel/interaction/Core.h"
#include "platform/foundation/NSException.h"
#include "platform/uikit/UIView.h"

namespace morvik {

namespace {

using platform::UIGestureRecognizer;

// The proxy's answer when it gives one, else the panel's.
template <typename Question>
std::optional<bool> routed(SheetPanelPanGestureRecognizer& recognizer, Question question) {
  // The proxy is held weakly; once it is released, questions go straight to the core. An explicit
  // false from the proxy is an answer and is returned.
  if (const auto proxy = recognizer.delegateProxy()) {
    if (const auto answer = question(*proxy)) {
      return answer;
    }
  }
  // The core is held weakly too. If it is gone, the question gets no answer (nullopt).
  if (const auto core = recognizer.sheetPanel()) {
    return question(*core);
  }
  return std::nullopt;
}

}  // namespace

std::optional<bool> SheetPanelPanGestureRecognizer::DelegateRouter::gestureRecognizerShouldBegin(
    UIGestureRecognizer& recognizer) {
  // `recognizer` is the one asking. The router's own recognizer is used only to reach the proxy
  // and the core.
  return routed(panGestureRecognizer_, [&](platform::UIGestureRecognizerDelegate& delegate) {
    return delegate.gestureRecognizerShouldBegin(recognizer);
  });
}

std::optional<bool> SheetPanelPanGestureRecognizer::DelegateRouter::gestureRecognizerShouldRecognizeSimultaneously(
    UIGestureRecognizer& recognizer, UIGestureRecognizer& other) {
  return routed(panGestureRecognizer_, [&](platform::UIGestureRecognizerDelegate& delegate) {
    return delegate.gestureRecognizerShouldRecognizeSimultaneously(recognizer, other);
  });
}

std::optional<bool> SheetPanelPanGestureRecognizer::DelegateRouter::gestureRecognizerShouldRequireFailure(
    UIGestureRecognizer& recognizer, UIGestureRecognizer& other) {
  return routed(panGestureRecognizer_, [&](platform::UIGestureRecognizerDelegate& delegate) {
    return delegate.gestureRecognizerShouldRequireFailure(recognizer, other);
  });
}

std::optional<bool> SheetPanelPanGestureRecognizer::DelegateRouter::gestureRecognizerShouldBeRequiredToFail(
    UIGestureRecognizer& recognizer, UIGestureRecognizer& other) {
  return routed(panGestureRecognizer_, [&](platform::UIGestureRecognizerDelegate& delegate) {
    return delegate.gestureRecognizerShouldBeRequiredToFail(recognizer, other);
  });
}

SheetPanelPanGestureRecognizer::SheetPanelPanGestureRecognizer() { setName("SheetPanelPanGestureRecognizer"); }

void SheetPanelPanGestureRecognizer::setDelegate(
    const std::shared_ptr<platform::UIGestureRecognizerDelegate>& delegate) {
  // The cast also yields null for a nil delegate, so nil raises as well.
  if (!std::dynamic_pointer_cast<DelegateRouter>(delegate)) {
    platform::NSException{std::string(platform::NSInvalidArgumentException),
                          "SheetPanelController's built-in pan gesture recognizer must have its controller as its "
                          "delegate. Use 'delegateProxy' property."}
        .raise();
  }
  UIPanGestureRecognizer::setDelegate(delegate);
}

void SheetPanelPanGestureRecognizer::touchesBegan(const platform::UITouchSet& touches, const platform::UIEvent* event) {
  // The base class sees the touches first, then the location is recorded.
  UIPanGestureRecognizer::touchesBegan(touches, event);
  // Only the first touch of the set is recorded. An empty set resets the location to (0, 0).
  initialLocation_ = touches.empty() ? platform::CGPoint{} : touches.front()->location(view().get());
  const auto core = sheetPanel();
  if (!core) {
    return;
  }
  // Either animator may be absent; a running one of either kind is enough.
  const bool transitionRuns = core->transitionAnimator() && core->transitionAnimator()->isRunning();
  const bool springRuns = core->moveAnimator() && core->moveAnimator()->isRunning();
  // Catch the moving surface without waiting for the finger to move.
  if (transitionRuns || springRuns) {
    setState(platform::UIGestureRecognizerState::began);
  }
}

}  // namespace morvik
