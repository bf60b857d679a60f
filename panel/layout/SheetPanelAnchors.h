#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "panel/layout/SheetPanelLayoutAnchoring.h"
#include "panel/state/SheetPanelState.h"

namespace morvik {

// A layout's table from state to anchor, keyed by state identity. It keeps
// the order in which states were first put in, so that lists made from it
// (and sorts of states of equal order) come out the same on every run.
// A plain value.
class SheetPanelAnchors {
public:
  using Entry = std::pair<std::shared_ptr<SheetPanelState>, std::shared_ptr<SheetPanelLayoutAnchoring>>;

  SheetPanelAnchors() = default;
  SheetPanelAnchors(std::initializer_list<Entry> entries);

  // A state already in the table keeps its place and takes the new anchor.
  void set(const std::shared_ptr<SheetPanelState>& state, std::shared_ptr<SheetPanelLayoutAnchoring> anchor);
  // Nil when the state has no anchor.
  std::shared_ptr<SheetPanelLayoutAnchoring> anchor(const std::shared_ptr<SheetPanelState>& state) const;
  bool contains(const std::shared_ptr<SheetPanelState>& state) const;
  // The states in the order they were put in.
  SheetPanelStates states() const;

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
  std::vector<Entry>::const_iterator find(const std::shared_ptr<SheetPanelState>& state) const;

  std::vector<Entry> entries_;
};

}  // namespace morvik
