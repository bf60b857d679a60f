/*
 * Attaches the tap recognizer when the view is set up, disabled, so taps do nothing until it is
 * enabled.
 */
#include "panel/views/BackdropView.h"

namespace morvik {

void BackdropView::didInit() {
  UIView::didInit();
  dismissalTapGestureRecognizer_ = platform::make<platform::UITapGestureRecognizer>();
  dismissalTapGestureRecognizer_->setEnabled(false);
  addGestureRecognizer(dismissalTapGestureRecognizer_);
}

}  // namespace morvik
