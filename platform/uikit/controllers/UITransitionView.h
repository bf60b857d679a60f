#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

namespace platform {

class UIPresentationController;

// The container view of one presentation, above what it covers in the
// window; its layout is framed by the presentation controller's
// containerViewWillLayoutSubviews and containerViewDidLayoutSubviews.
// Points at its presentation controller weakly. Main thread only.
class UITransitionView : public UIView {
public:
  using UIView::UIView;

  std::string className() const override { return "UITransitionView"; }
  void layoutSubviews() override;

private:
  friend class PresentationTransitionEngine;

  std::weak_ptr<UIPresentationController> presentationController_;
};

}  // namespace platform
