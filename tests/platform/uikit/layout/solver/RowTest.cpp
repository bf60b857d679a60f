#include "platform/uikit/layout/solver/Row.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace platform::solver {
namespace {

using Reference = std::map<std::uint32_t, double>;  // symbol id -> coefficient

void expectSame(const Row& row, const Reference& reference, std::uint32_t symbols) {
  ASSERT_EQ(row.cells().size(), reference.size());
  for (std::uint32_t id = 0; id < symbols; ++id) {
    auto found = reference.find(id);
    EXPECT_EQ(row.coefficientFor(Symbol(id, SymbolKind::slack)), found != reference.end() ? found->second : 0.0)
        << "symbol " << id;
  }
}

// Rows grow past the length where they index their cells and shrink again;
// cells come singly, by adding short rows (looked up one by one) and long
// ones (looked up in one pass), and cancel. Every coefficient must read as a
// plain map of the same additions reads. Whole numbers keep sums exact.
TEST(RowTest, CellsReadTheSameThroughEveryWayOfAddingAndDropping) {
  std::mt19937 random(7);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  constexpr std::uint32_t symbols = 200;
  Row row;
  Reference reference;
  auto add = [&](std::uint32_t id, double coefficient) {
    row.insert(Symbol(id, SymbolKind::slack), coefficient);
    if ((reference[id] += coefficient) == 0.0) {
      reference.erase(id);
    }
  };
  for (int step = 0; step < 3000; ++step) {
    const int action = pick(0, 9);
    if (action <= 4) {
      add(static_cast<std::uint32_t>(pick(0, symbols - 1)), pick(-3, 3));
    } else if (action <= 7) {
      // A short or a long row, some of whose cells cancel ours.
      Row other;
      Reference added;
      for (int cell = pick(1, action == 7 ? 150 : 5); cell > 0; --cell) {
        const auto id = static_cast<std::uint32_t>(pick(0, symbols - 1));
        const double coefficient = reference.contains(id) && pick(0, 1) == 0 ? -reference[id] : pick(1, 4);
        if (!added.contains(id)) {
          other.insert(Symbol(id, SymbolKind::slack), coefficient);
          added[id] = coefficient;
        }
      }
      row.insert(other, 1.0);
      for (const auto& [id, coefficient] : added) {
        if ((reference[id] += coefficient) == 0.0) {
          reference.erase(id);
        }
      }
    } else if (!reference.empty()) {
      auto victim = reference.begin();
      std::advance(victim, pick(0, static_cast<int>(reference.size()) - 1));
      row.remove(Symbol(victim->first, SymbolKind::slack));
      reference.erase(victim);
    }
    if (step % 100 == 0) {
      expectSame(row, reference, symbols);
    }
  }
  expectSame(row, reference, symbols);
}

TEST(RowTest, SubstitutingReplacesTheSymbolByTheFormTimesItsCoefficient) {
  Row row(1.0);  // 1 + 2a + 3b
  const Symbol a(0, SymbolKind::slack), b(1, SymbolKind::slack), c(2, SymbolKind::slack);
  row.insert(a, 2.0);
  row.insert(b, 3.0);
  Row replacement(4.0);  // a = 4 - 1.5b + c
  replacement.insert(b, -1.5);
  replacement.insert(c, 1.0);
  ASSERT_TRUE(row.substitute(a, replacement));
  EXPECT_EQ(row.constant(), 9.0);
  EXPECT_EQ(row.coefficientFor(a), 0.0);
  EXPECT_EQ(row.coefficientFor(b), 0.0);  // 3 - 2 * 1.5 cancels: the cell goes
  EXPECT_EQ(row.cells().size(), 1u);
  EXPECT_EQ(row.coefficientFor(c), 2.0);
  EXPECT_FALSE(row.substitute(a, replacement));
}

}  // namespace
}  // namespace platform::solver
