#pragma once

#include <memory>
#include <string>

#include "platform/uikit/gestures/UIGestureRecognizerDelegate.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"

namespace morvik {

class Core;

// The pan that drags a panel's surface. It remembers where the latest touch
// came down, and begins at once on a touch that lands while the panel is
// moving, so a finger can catch the moving surface. Its delegate is fixed
// to its router: the application answers delegate questions through
// `delegateProxy`, and every question the proxy leaves goes to the panel.
// Main thread only; made with make<…>.
class SheetPanelPanGestureRecognizer : public platform::UIPanGestureRecognizer {
public:
  // Forwards each delegate question to the proxy when it answers it, else to the panel.
  class DelegateRouter : public platform::NSObject, public platform::UIGestureRecognizerDelegate {
  public:
    explicit DelegateRouter(SheetPanelPanGestureRecognizer& recognizer) : panGestureRecognizer_(recognizer) {}

    std::optional<bool> gestureRecognizerShouldBegin(platform::UIGestureRecognizer& recognizer) override;
    std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(platform::UIGestureRecognizer& recognizer,
                                                                       platform::UIGestureRecognizer& other) override;
    std::optional<bool> gestureRecognizerShouldRequireFailure(platform::UIGestureRecognizer& recognizer,
                                                              platform::UIGestureRecognizer& other) override;
    std::optional<bool> gestureRecognizerShouldBeRequiredToFail(platform::UIGestureRecognizer& recognizer,
                                                                platform::UIGestureRecognizer& other) override;

  private:
    // The recognizer owns neither its router nor its panel; the panel owns both.
    SheetPanelPanGestureRecognizer& panGestureRecognizer_;
  };

  SheetPanelPanGestureRecognizer();

  std::string className() const override { return "SheetPanelPanGestureRecognizer"; }

  // Where the latest touch came down, in the recognizer's view; (0, 0) before any.
  platform::CGPoint initialLocation() const { return initialLocation_; }
  std::shared_ptr<Core> sheetPanel() const { return sheetPanel_.lock(); }
  void setSheetPanel(const std::shared_ptr<Core>& core) { sheetPanel_ = core; }
  // The application's delegate, held weakly.
  std::shared_ptr<platform::UIGestureRecognizerDelegate> delegateProxy() const { return delegateProxy_.lock(); }
  void setDelegateProxy(const std::shared_ptr<platform::UIGestureRecognizerDelegate>& proxy) { delegateProxy_ = proxy; }

  // Only a router is accepted: anything else (nil included) raises
  // NSInvalidArgumentException and leaves the delegate as it was.
  void setDelegate(const std::shared_ptr<platform::UIGestureRecognizerDelegate>& delegate) override;

  void touchesBegan(const platform::UITouchSet& touches, const platform::UIEvent* event) override;

private:
  platform::CGPoint initialLocation_;
  std::weak_ptr<Core> sheetPanel_;
  std::weak_ptr<platform::UIGestureRecognizerDelegate> delegateProxy_;
};

}  // namespace morvik
