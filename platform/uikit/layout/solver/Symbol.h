#pragma once

#include <cstdint>

namespace platform::solver {

enum class SymbolKind : std::uint8_t { external = 0, slack = 1, error = 2, dummy = 3, invalid = 7 };

// A column of the simplex tableau: an external variable or one of the
// solver's own slack, error and dummy variables. Ids grow in creation order,
// which is what makes every pivot choice reproducible. Id and kind share one
// word (the id above three kind bits) so a tableau cell stays small; the
// words order like the ids. A plain value.
class Symbol {
public:
  static constexpr std::uint32_t maximumId = (std::uint32_t{1} << 29) - 1;

  Symbol() = default;  // invalid
  Symbol(std::uint32_t id, SymbolKind kind) : bits_(id << 3 | static_cast<std::uint32_t>(kind)) {}

  std::uint32_t id() const { return bits_ >> 3; }
  SymbolKind kind() const { return static_cast<SymbolKind>(bits_ & 7); }

  bool isValid() const { return kind() != SymbolKind::invalid; }
  bool isExternal() const { return kind() == SymbolKind::external; }
  bool isDummy() const { return kind() == SymbolKind::dummy; }
  // Slack and error variables are the ones that may enter the basis.
  bool isPivotable() const { return kind() == SymbolKind::slack || kind() == SymbolKind::error; }
  // Every solver-made variable is kept non-negative (dummies at zero).
  bool isRestricted() const { return kind() != SymbolKind::external && isValid(); }

  friend bool operator==(Symbol, Symbol) = default;
  // Creation order; an invalid symbol comes after every valid one.
  friend auto operator<=>(Symbol, Symbol) = default;

private:
  std::uint32_t bits_ = UINT32_MAX;
};

}  // namespace platform::solver
