/*
 * Keeps a layout's state-to-anchor pairs in one vector searched linearly by shared_ptr identity,
 * so two distinct state objects count as separate keys even if they hold equal content. set
 * replaces an anchor in place or appends a new pair, find backs anchor and contains, and states
 * copies the keys in insertion order.
 */
#include "panel/layout/SheetPanelAnchors.h"

#include <algorithm>

namespace morvik {

// Goes through set, so a state listed twice ends with its last anchor, kept at the place of its
// first.
SheetPanelAnchors::SheetPanelAnchors(std::initializer_list<Entry> entries) {
  for (const auto& [state, anchor] : entries) {
    set(state, anchor);
  }
}

void SheetPanelAnchors::set(const std::shared_ptr<SheetPanelState>& state,
                            std::shared_ptr<SheetPanelLayoutAnchoring> anchor) {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == state; });
  if (found != entries_.end()) {
    found->second = std::move(anchor);
  } else {
    // Appending only for new states is what keeps the first-insertion order.
    entries_.emplace_back(state, std::move(anchor));
  }
}

std::vector<SheetPanelAnchors::Entry>::const_iterator SheetPanelAnchors::find(
    const std::shared_ptr<SheetPanelState>& state) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == state; });
}

std::shared_ptr<SheetPanelLayoutAnchoring> SheetPanelAnchors::anchor(
    const std::shared_ptr<SheetPanelState>& state) const {
  const auto found = find(state);
  return found == entries_.end() ? nullptr : found->second;
}

bool SheetPanelAnchors::contains(const std::shared_ptr<SheetPanelState>& state) const {
  return find(state) != entries_.end();
}

SheetPanelStates SheetPanelAnchors::states() const {
  SheetPanelStates states;
  // Reserving the entry count avoids regrowth while the keys are copied.
  states.reserve(entries_.size());
  for (const auto& entry : entries_) {
    states.push_back(entry.first);
  }
  return states;
}

}  // namespace morvik
