#pragma once

#include "platform/PlatformExport.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace platform {

// A discrete tap: recognized (ended) when the finger lifts within 10 points
// of where it came down; it fails once the finger strays further.
class MORVIK_PLATFORM_EXPORT UITapGestureRecognizer : public UIGestureRecognizer {
public:
  static constexpr CGFloat allowedMovement = 10;

  using UIGestureRecognizer::UIGestureRecognizer;

  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, const UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, const UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, const UIEvent* event) override;

private:
  bool strayed(const UITouchSet& touches) const;

  CGPoint start_;
};

}  // namespace platform
