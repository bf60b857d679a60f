#include "platform/uikit/layout/AddressSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(AddressSetTest, HoldsEachAddressOnceThroughGrowthAndClearing) {
  // Neighbours in one array: addresses alike but for their low bits, the
  // case that crowds a table hashed on addresses.
  std::vector<int> objects(1000);
  AddressSet<int> set;
  EXPECT_FALSE(set.contains(&objects[0]));

  for (int round = 0; round < 2; ++round) {
    for (std::size_t index = 0; index < objects.size(); index += 2) {
      EXPECT_TRUE(set.insert(&objects[index]));
    }
    EXPECT_FALSE(set.insert(&objects[0]));
    EXPECT_EQ(set.size(), objects.size() / 2);
    for (std::size_t index = 0; index < objects.size(); ++index) {
      EXPECT_EQ(set.contains(&objects[index]), index % 2 == 0) << index;
    }
    set.clear();
    EXPECT_EQ(set.size(), 0U);
    EXPECT_FALSE(set.contains(&objects[0]));
  }
}

}  // namespace
}  // namespace platform
