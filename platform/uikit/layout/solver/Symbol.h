#pragma once

#include <cstdint>
#include <limits>

namespace platform::solver {

enum class SymbolKind : std::uint8_t { invalid, external, slack, error, dummy };

// A column of the simplex tableau: an external variable or one of the
// solver's own slack, error and dummy variables. Ids grow in creation order,
// which is what makes every pivot choice reproducible. A plain value.
struct Symbol {
  static constexpr std::uint32_t invalidId = std::numeric_limits<std::uint32_t>::max();

  std::uint32_t id = invalidId;
  SymbolKind kind = SymbolKind::invalid;

  bool isValid() const { return kind != SymbolKind::invalid; }
  bool isExternal() const { return kind == SymbolKind::external; }
  bool isDummy() const { return kind == SymbolKind::dummy; }
  // Slack and error variables are the ones that may enter the basis.
  bool isPivotable() const { return kind == SymbolKind::slack || kind == SymbolKind::error; }
  // Every solver-made variable is kept non-negative (dummies at zero).
  bool isRestricted() const { return kind != SymbolKind::external && kind != SymbolKind::invalid; }

  friend bool operator==(Symbol left, Symbol right) { return left.id == right.id; }
};

}  // namespace platform::solver
