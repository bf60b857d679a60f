#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/UIRectEdge.h"

namespace morvik {

class SheetPanelHost;
class SheetPanelState;

// Tunes how a panel moves. Every member is optional: one that answers
// nullopt does not respond, and the panel takes its default (see
// BehaviorAdapter, which also replaces answers that make no sense).
class SheetPanelBehavior {
public:
  virtual ~SheetPanelBehavior() = default;

  // The deceleration rate (per millisecond, between 0 and 1) that sets the
  // attraction spring's damping after a fast fling.
  virtual std::optional<double> springDecelerationRate() { return std::nullopt; }
  // The attraction spring's response, seconds.
  virtual std::optional<double> springResponseTime() { return std::nullopt; }
  // The deceleration rate that projects where a fling would end.
  virtual std::optional<double> momentumProjectionRate() { return std::nullopt; }
  // Whether a fling may pass the neighbouring state on its way to `to`.
  virtual std::optional<bool> shouldProjectMomentum(SheetPanelHost& /*panel*/,
                                                    const std::shared_ptr<SheetPanelState>& /*to*/) {
    return std::nullopt;
  }
  // How far (0…1) a drag must go from `from` toward `to` to settle in `to`.
  virtual std::optional<double> redirectionalProgress(SheetPanelHost& /*panel*/,
                                                      const std::shared_ptr<SheetPanelState>& /*from*/,
                                                      const std::shared_ptr<SheetPanelState>& /*to*/) {
    return std::nullopt;
  }
  // Whether the surface may be pulled past the outermost anchor on `edge`.
  virtual std::optional<bool> allowsRubberBanding(platform::UIRectEdge /*edge*/) { return std::nullopt; }
  // The speed toward the hidden edge, in remaining distances per second, at
  // or above which a fling removes the panel.
  virtual std::optional<double> removalInteractionVelocityThreshold() { return std::nullopt; }
};

}  // namespace morvik
