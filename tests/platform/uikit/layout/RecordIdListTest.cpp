#include "platform/uikit/layout/RecordIdList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace platform {
namespace {

// What a reader of the list sees: the ids still held, in the order they came.
std::vector<std::uint64_t> heldIds(const RecordIdList& list, const std::set<std::uint64_t>& held) {
  std::vector<std::uint64_t> ids;
  for (const std::uint64_t id : list.ids()) {
    if (held.contains(id)) {
      ids.push_back(id);
    }
  }
  return ids;
}

TEST(RecordIdListTest, ARecordNamingTheVariableTwiceComesOnceAndGoesOnce) {
  RecordIdList list;
  list.add(1);
  list.add(2);
  list.add(2);
  EXPECT_EQ(list.ids(), (std::vector<std::uint64_t>{1, 2}));
  const auto none = [](std::uint64_t) { return false; };
  EXPECT_TRUE(list.drop(2, none));
  EXPECT_FALSE(list.drop(1, none));
  EXPECT_TRUE(list.ids().empty());
}

// Records of a long stack going one by one, from the middle out: each
// reader sees exactly those still held, in order, and the list stays within
// a constant factor of them.
TEST(RecordIdListTest, RecordsGoingOneByOneLeaveTheOthersInOrder) {
  RecordIdList list;
  std::set<std::uint64_t> held;
  for (std::uint64_t id = 1; id <= 1000; ++id) {
    list.add(id);
    held.insert(id);
  }
  const auto isHeld = [&held](std::uint64_t id) { return held.contains(id); };
  for (std::uint64_t step = 0; step < 999; ++step) {
    const std::uint64_t id = step % 2 == 0 ? 500 - step / 2 : 501 + step / 2;
    ASSERT_TRUE(list.drop(id, isHeld)) << id;
    held.erase(id);
    ASSERT_LE(list.ids().size(), 2 * held.size() + 8);
  }
  EXPECT_EQ(heldIds(list, held), (std::vector<std::uint64_t>{1000}));
  EXPECT_FALSE(list.drop(1000, isHeld));
}

}  // namespace
}  // namespace platform
