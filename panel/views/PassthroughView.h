#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

namespace morvik {

// A panel controller's root view. A touch that lands on it and on none of
// its subviews goes to `eventForwardingView` (the presenting screen of a
// presented panel), or to whatever lies behind when there is none, so the
// screen behind an undimmed panel stays usable. Main thread only.
class PassthroughView : public platform::UIView {
public:
  using UIView::UIView;

  std::string className() const override { return "SheetPanelPassthroughView"; }

  // Held weakly.
  std::shared_ptr<platform::UIView> eventForwardingView() const { return eventForwardingView_.lock(); }
  void setEventForwardingView(const std::shared_ptr<platform::UIView>& view) { eventForwardingView_ = view; }

  std::shared_ptr<platform::UIView> hitTest(platform::CGPoint point, const platform::UIEvent* event) const override;

private:
  std::weak_ptr<platform::UIView> eventForwardingView_;
};

}  // namespace morvik
