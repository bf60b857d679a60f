#pragma once

#include <cstddef>
#include <queue>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Row.h"
#include "platform/uikit/layout/solver/SymbolQueue.h"

namespace platform::solver {

// The lexicographic objective: one row to minimise per distinct strength
// level, strongest first. A level exists while constraints use it. Rows are
// kept in terms of the tableau's non-basic symbols.
//
// It also keeps, as they change, the symbols that may enter the basis, so
// choosing one looks at those instead of scanning every level. Owned by one
// solver.
class Objective {
public:
  // A constraint at this level comes or goes.
  void acquire(double level);
  void release(double level);

  // Adds `coefficient * symbol`, or `factor * row`, to the row of a level
  // that is acquired.
  void add(double level, Symbol symbol, double coefficient);
  void add(double level, const Row& row, double factor);
  // Replaces `symbol` by the form `replacement` on every level.
  void substitute(Symbol symbol, const Row& replacement);
  void remove(Symbol symbol);
  // Moves each level's constant by its coefficient of `symbol` times `shift`.
  void shift(Symbol symbol, double shift);
  void addToConstant(double level, double delta) { find(level)->row.addToConstant(delta); }

  // Whether raising `symbol` (non-basic, restricted) costs more at some
  // level above `level`: its coefficient on the strongest of those levels
  // holding it is positive.
  bool raisingCostsAbove(Symbol symbol, double level) const;
  // Whether a level above `level` holds an external symbol, whose cost the
  // optimum does not bound.
  bool holdsExternalAbove(double level) const;

  // Rows strongest first; valid until a level is acquired or released.
  const std::vector<const Row*>& rows() const { return rows_; }
  // The summed weighted error of the current solution at each level above
  // `level`, strongest first.
  std::vector<std::pair<double, double>> valuesAbove(double level) const;

  // A slack or error symbol whose coefficient on the strongest level
  // holding it is negative, so that entering the basis it improves that
  // level and leaves every stronger one as it is; invalid at the optimum.
  // `entering` takes the one that improves the strongest level fastest
  // (Dantzig's rule: few pivots, and large ones); `lowestEntering` the
  // lowest symbol (Bland's rule, which cannot cycle where many constraints
  // meet at one point).
  Symbol entering();
  Symbol lowestEntering();
  // Drops the cell that makes `symbol` improve the objective: when no row
  // limits how far it may enter, that coefficient is rounding noise, since
  // a sum of errors cannot fall without bound.
  void dropImprovement(Symbol symbol);

private:
  struct Level {
    double level;
    Row row;
    std::size_t users = 0;
  };

  std::vector<Level>::iterator find(double level);
  void refreshRows();
  // How much a symbol improves the objective: the strongest level holding
  // it, and its coefficient there. It improves when that is negative.
  struct Improvement {
    double level;
    double coefficient;
    Symbol symbol;
    // Strongest level first, then the steepest, then the lowest symbol.
    bool operator>(const Improvement& other) const {
      if (level != other.level) {
        return level < other.level;
      }
      if (coefficient != other.coefficient) {
        return coefficient > other.coefficient;
      }
      return other.symbol < symbol;
    }
  };

  void touched(Symbol symbol);
  void touchedAll(const Row& row);
  Improvement improvementOf(Symbol symbol) const;

  std::vector<Level> levels_;
  std::vector<const Row*> rows_;
  // Pivotable symbols whose reduced costs changed, lowest first.
  SymbolQueue candidates_;
  // Improvements as they were when made; one that no longer holds is
  // dropped when it comes up.
  std::priority_queue<Improvement, std::vector<Improvement>, std::greater<>> steepest_;
};

}  // namespace platform::solver
