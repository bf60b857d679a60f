#include "platform/uikit/layout/solver/Terms.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform::solver {
namespace {

std::vector<double> coefficients(const Terms& terms) {
  std::vector<double> values;
  for (const Term& term : terms) {
    values.push_back(term.coefficient);
  }
  return values;
}

Terms counting(int count) {
  Terms terms;
  for (int index = 1; index <= count; ++index) {
    terms.push_back({Variable(), double(index)});
  }
  return terms;
}

std::vector<double> oneTo(int count) {
  std::vector<double> values;
  for (int index = 1; index <= count; ++index) {
    values.push_back(index);
  }
  return values;
}

// Kept in place up to four terms, on the heap past them: copies and moves of
// either kind keep every term, in order, and leave the source usable.
TEST(TermsTest, CopiesAndMovesKeepEveryTermInOrder) {
  for (const int count : {0, 1, 4, 5, 9}) {
    SCOPED_TRACE(count);
    const Terms original = counting(count);
    ASSERT_EQ(coefficients(original), oneTo(count));

    Terms copied(original);
    EXPECT_EQ(coefficients(copied), oneTo(count));
    Terms assigned = counting(7);
    assigned = original;
    EXPECT_EQ(coefficients(assigned), oneTo(count));

    Terms moved(std::move(copied));
    EXPECT_EQ(coefficients(moved), oneTo(count));
    EXPECT_TRUE(copied.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    copied.push_back({Variable(), 42});
    EXPECT_EQ(coefficients(copied), std::vector<double>{42});

    Terms moveAssigned = counting(2);
    moveAssigned = std::move(assigned);
    EXPECT_EQ(coefficients(moveAssigned), oneTo(count));
    moveAssigned.push_back({Variable(), 0.5});
    EXPECT_EQ(moveAssigned.size(), std::size_t(count) + 1);
    EXPECT_EQ(coefficients(original), oneTo(count));
  }
}

// Growing moves the terms: a term of the list itself, added as the list
// grows, is read before they move.
TEST(TermsTest, AddingOneOfItsOwnTermsAsItGrowsKeepsIt) {
  for (const int count : {4, 8}) {
    SCOPED_TRACE(count);
    Terms terms = counting(count);
    terms.push_back(terms[0]);
    terms.push_back(terms[std::size_t(count)]);
    EXPECT_EQ(terms.size(), std::size_t(count) + 2);
    EXPECT_EQ(terms[std::size_t(count)].coefficient, 1);
    EXPECT_EQ(terms[std::size_t(count) + 1].coefficient, 1);
    EXPECT_EQ(terms[std::size_t(count)].variable, terms[0].variable);
  }
}

TEST(TermsTest, EraseIfKeepsTheOthersInOrder) {
  Terms terms = counting(6);
  terms.eraseIf([](const Term& term) { return int(term.coefficient) % 2 == 0; });
  EXPECT_EQ(coefficients(terms), (std::vector<double>{1, 3, 5}));
  const Variable variable;
  const Terms listed{{variable, 2}, {variable, -2}};
  EXPECT_EQ(coefficients(listed), (std::vector<double>{2, -2}));
  EXPECT_EQ(listed[1].variable, variable);
}

}  // namespace
}  // namespace platform::solver
