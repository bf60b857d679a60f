/*
 * Defines the panel's four shared states, each made once per process, and orders lists of states
 * by rank for a panel edge. Lookups compare shared pointers, so only the very instances in a list
 * match. next and previous step through a list that is already sorted.
 */
#include "panel/state/SheetPanelState.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace morvik {
namespace {

// A static local of each accessor is initialised once under the language's
// own lock, so two threads reading first get the same instance.
std::shared_ptr<SheetPanelState> sharedState(const char* rawValue, std::int64_t order) {
  return platform::make<SheetPanelState>(rawValue, order);
}

std::ptrdiff_t indexOf(const SheetPanelStates& states, const std::shared_ptr<SheetPanelState>& state) {
  const auto found = std::find(states.begin(), states.end(), state);
  // −1 marks a state absent from the list; both neighbour functions then return the state itself.
  return found == states.end() ? -1 : found - states.begin();
}

}  // namespace

std::shared_ptr<SheetPanelState> SheetPanelState::fromRawValue(std::string rawValue) {
  // Order 0 ties with hidden, so sorting keeps such states in input order next to it.
  return platform::make<SheetPanelState>(std::move(rawValue), 0);
}

const std::shared_ptr<SheetPanelState>& SheetPanelState::Full() {
  static const auto state = sharedState("full", 1000);
  return state;
}

const std::shared_ptr<SheetPanelState>& SheetPanelState::Half() {
  static const auto state = sharedState("half", 500);
  return state;
}

const std::shared_ptr<SheetPanelState>& SheetPanelState::Tip() {
  static const auto state = sharedState("tip", 100);
  return state;
}

const std::shared_ptr<SheetPanelState>& SheetPanelState::Hidden() {
  static const auto state = sharedState("hidden", 0);
  return state;
}

std::string SheetPanelState::debugDescription() const {
  char address[19];
  // The 19 bytes hold "0x", sixteen digits and the terminator.
  std::snprintf(address, sizeof address, "0x%016" PRIxPTR, reinterpret_cast<std::uintptr_t>(this));
  return std::string("<SheetPanel.SheetPanelState: ") + address + ">";
}

SheetPanelStates sortedStates(SheetPanelStates states, SheetPanelPosition position) {
  const bool ascending = attachesToMinEdge(position);
  std::stable_sort(states.begin(), states.end(), [ascending](const auto& first, const auto& second) {
    // Example: a bottom panel sorts descending, so [tip 100, full 1000, half 500] becomes full,
    // half, tip.
    return ascending ? first->order() < second->order() : first->order() > second->order();
  });
  return states;
}

std::shared_ptr<SheetPanelState> nextState(const SheetPanelStates& states,
                                           const std::shared_ptr<SheetPanelState>& state) {
  const std::ptrdiff_t index = indexOf(states, state);
  // In [full, half, tip], the next state of tip is tip. Hidden is absent, so the next state of
  // hidden is hidden.
  if (index < 0 || index + 1 >= static_cast<std::ptrdiff_t>(states.size())) {
    return state;
  }
  return states[static_cast<std::size_t>(index + 1)];
}

std::shared_ptr<SheetPanelState> previousState(const SheetPanelStates& states,
                                               const std::shared_ptr<SheetPanelState>& state) {
  const std::ptrdiff_t index = indexOf(states, state);
  // Both index 0 and absence (−1) return the state unchanged.
  if (index <= 0) {
    return state;
  }
  return states[static_cast<std::size_t>(index - 1)];
}

}  // namespace morvik
