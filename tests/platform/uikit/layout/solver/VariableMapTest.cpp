#include "platform/uikit/layout/solver/VariableMap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::solver {
namespace {

// Checks every variable ever made against what a node-based map holds.
void expectSameAs(const VariableMap<std::string>& map, const std::unordered_map<Variable, std::string>& expected,
                  const std::vector<Variable>& made) {
  ASSERT_EQ(map.size(), expected.size());
  for (const Variable variable : made) {
    const auto found = expected.find(variable);
    const std::string* value = map.find(variable);
    if (found == expected.end()) {
      EXPECT_EQ(value, nullptr) << variable.identity();
    } else {
      ASSERT_NE(value, nullptr) << variable.identity();
      EXPECT_EQ(*value, found->second);
    }
  }
}

// Items make their variables four at a time, engines interleave theirs, and
// entries come and go as constraints do: through growth and through erasures
// that pull later entries of a run back, every variable keeps its own value
// and a gone one is not found.
TEST(VariableMapTest, KeepsEachValueThroughGrowthAndErasures) {
  std::mt19937 random(7);
  VariableMap<std::string> map;
  std::unordered_map<Variable, std::string> expected;
  std::vector<Variable> made;
  for (int round = 0; round < 400; ++round) {
    for (int index = 0; index < 4; ++index) {
      made.emplace_back();
      if (random() % 3 != 0) {
        const std::string value = std::to_string(made.back().identity());
        auto [slot, inserted] = map.tryEmplace(made.back());
        ASSERT_TRUE(inserted);
        *slot = value;
        expected[made.back()] = value;
      }
    }
    for (int erasures = random() % 4; erasures > 0; --erasures) {
      const Variable victim = made[random() % made.size()];
      EXPECT_EQ(map.erase(victim), expected.erase(victim) == 1);
    }
    if (round % 50 == 0) {
      expectSameAs(map, expected, made);
    }
  }
  expectSameAs(map, expected, made);
  for (const Variable variable : made) {
    map.erase(variable);
  }
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(made.front()), nullptr);
}

TEST(VariableMapTest, MakesAValueOnceAndFindsItAgain) {
  VariableMap<int> map;
  const Variable variable;
  EXPECT_FALSE(map.contains(variable));
  auto [made, inserted] = map.tryEmplace(variable);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(*made, 0);
  *made = 5;
  auto [again, insertedAgain] = map.tryEmplace(variable);
  EXPECT_FALSE(insertedAgain);
  EXPECT_EQ(*again, 5);
  map[variable] += 1;
  EXPECT_EQ(*map.find(variable), 6);
  EXPECT_FALSE(map.erase(Variable()));
  map.clear();
  EXPECT_FALSE(map.contains(variable));
}

}  // namespace
}  // namespace platform::solver
