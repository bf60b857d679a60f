#pragma once

#include <optional>

#include "platform/PlatformExport.h"

namespace platform {

class UIGestureRecognizer;

// The questions a recognizer asks its delegate. Each is optional: the base
// answers nullopt ("does not respond") and the recognizer then takes the
// platform's default (begin: yes; simultaneous, require failure, be required
// to fail: no).
class MORVIK_PLATFORM_EXPORT UIGestureRecognizerDelegate {
public:
  virtual ~UIGestureRecognizerDelegate() = default;

  virtual std::optional<bool> gestureRecognizerShouldBegin(UIGestureRecognizer&) { return std::nullopt; }
  virtual std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer&,
                                                                             UIGestureRecognizer& /*other*/) {
    return std::nullopt;
  }
  // Whether the first must wait for `other` to fail.
  virtual std::optional<bool> gestureRecognizerShouldRequireFailure(UIGestureRecognizer&,
                                                                    UIGestureRecognizer& /*other*/) {
    return std::nullopt;
  }
  // Whether `other` must wait for the first to fail.
  virtual std::optional<bool> gestureRecognizerShouldBeRequiredToFail(UIGestureRecognizer&,
                                                                      UIGestureRecognizer& /*other*/) {
    return std::nullopt;
  }
};

}  // namespace platform
