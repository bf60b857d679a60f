#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"

namespace morvik {

// The dimming view behind a panel's surface. It carries the tap recognizer
// through which a tap beside the surface can close the panel: attached at
// creation and disabled until the panel's creator enables it. Main thread only.
class BackdropView : public platform::UIView {
public:
  BackdropView() : UIView(platform::CGRect::zero()) {}

  std::string className() const override { return "SheetPanelBackdropView"; }

  const std::shared_ptr<platform::UITapGestureRecognizer>& dismissalTapGestureRecognizer() const {
    return dismissalTapGestureRecognizer_;
  }

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UITapGestureRecognizer> dismissalTapGestureRecognizer_;
};

}  // namespace morvik
