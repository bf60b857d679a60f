#pragma once

#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace platform {

// The engine's own constraint between a view's width or height and its
// intrinsic content size: "size <= intrinsic" at the hugging priority or
// "size >= intrinsic" at the compression-resistance priority. Installed on
// the view (so its `constraints` list it) by the layout pass, which keeps it
// in step with `intrinsicContentSize`. Code that reads a view's own size
// constraints tells these apart by their class name.
class NSContentSizeLayoutConstraint : public NSLayoutConstraint {
public:
  using NSLayoutConstraint::NSLayoutConstraint;
};

}  // namespace platform
