#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panel/layout/SheetPanelPosition.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// A named place where a panel rests, ranked by how much of the panel it
// shows (`order`: the larger, the more). States compare by identity: the
// four shared states are made once per process, and a state made anew with
// the same name and order is another state. Layouts key their anchors by
// the shared instances (or by one shared instance per custom state).
// Immutable, so safe to share between threads.
class SheetPanelState : public platform::NSObject {
public:
  SheetPanelState(std::string rawValue, std::int64_t order) : rawValue_(std::move(rawValue)), order_(order) {}
  // From a name alone: order 0, never one of the shared states.
  static std::shared_ptr<SheetPanelState> fromRawValue(std::string rawValue);

  // Made on first use (thread-safe), the same instance afterwards.
  static const std::shared_ptr<SheetPanelState>& Full();    // "full", 1000
  static const std::shared_ptr<SheetPanelState>& Half();    // "half", 500
  static const std::shared_ptr<SheetPanelState>& Tip();     // "tip", 100
  static const std::shared_ptr<SheetPanelState>& Hidden();  // "hidden", 0

  const std::string& rawValue() const { return rawValue_; }
  std::int64_t order() const { return order_; }

  std::string className() const override { return "SheetPanelState"; }
  // The name, as is.
  std::string description() const override { return rawValue_; }
  // "<SheetPanel.SheetPanelState: 0x" + sixteen hexadecimal digits of the address + ">".
  std::string debugDescription() const;

private:
  std::string rawValue_;
  std::int64_t order_;
};

using SheetPanelStates = std::vector<std::shared_ptr<SheetPanelState>>;

// The states in increasing screen coordinate along the panel's axis (with
// anchors placed the usual way): ascending order for top and left panels,
// descending for bottom and right. Stable: equal orders keep input order.
SheetPanelStates sortedStates(SheetPanelStates states, SheetPanelPosition position);
// The neighbour of `state` in an ordered list; `state` itself when it is the
// last (first) one, is not in the list, or the list is empty.
std::shared_ptr<SheetPanelState> nextState(const SheetPanelStates& states,
                                           const std::shared_ptr<SheetPanelState>& state);
std::shared_ptr<SheetPanelState> previousState(const SheetPanelStates& states,
                                               const std::shared_ptr<SheetPanelState>& state);

}  // namespace morvik
