#include "platform/uikit/layout/solver/Objective.h"

#include <algorithm>
#include <cmath>

namespace platform::solver {

std::vector<Objective::Level>::iterator Objective::find(double level) {
  return std::lower_bound(levels_.begin(), levels_.end(), level,
                          [](const Level& existing, double wanted) { return existing.level > wanted; });
}

Row& Objective::acquire(double level) {
  auto position = find(level);
  if (position == levels_.end() || position->level != level) {
    position = levels_.insert(position, Level{level, Row(), 0});
    refreshRows();
  }
  ++position->users;
  return position->row;
}

Row& Objective::rowFor(double level) { return find(level)->row; }

void Objective::release(double level) {
  auto position = find(level);
  if (--position->users == 0) {
    levels_.erase(position);
    refreshRows();
  }
}

std::vector<std::pair<double, double>> Objective::valuesAbove(double level) const {
  std::vector<std::pair<double, double>> values;
  for (const Level& each : levels_) {
    if (each.level > level) {
      values.emplace_back(each.level, std::abs(each.row.constant()));
    }
  }
  return values;
}

void Objective::substitute(Symbol symbol, const Row& replacement) {
  for (Level& level : levels_) {
    level.row.substitute(symbol, replacement);
  }
}

void Objective::remove(Symbol symbol) {
  for (Level& level : levels_) {
    level.row.remove(symbol);
  }
}

void Objective::refreshRows() {
  rows_.clear();
  for (Level& level : levels_) {
    rows_.push_back(&level.row);
  }
}

}  // namespace platform::solver
