#pragma once

#include <cmath>
#include <limits>

namespace platform::solver {

// How much a constraint matters. Levels are lexicographic: no amount of
// error at lower levels buys any error at a higher one, and every distinct
// level value is a level of its own. Within a level the errors are summed
// with their weights. A required constraint is hard: it holds exactly or the
// solver refuses it. A plain value.
struct Strength {
  double level = 0.0;
  double weight = 1.0;

  static constexpr Strength required() { return Strength{std::numeric_limits<double>::infinity(), 1.0}; }
  bool isRequired() const { return level == std::numeric_limits<double>::infinity(); }
  bool isValid() const { return !std::isnan(level) && std::isfinite(weight) && weight > 0.0; }

  friend bool operator==(const Strength&, const Strength&) = default;
};

}  // namespace platform::solver
