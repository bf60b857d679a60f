// The main of every test program: GoogleTest's, with the listener that fails
// a test logging a layout conflict.
#include <gtest/gtest.h>

#include "tests/support/LayoutConflicts.h"

int main(int argumentCount, char** arguments) {
  ::testing::InitGoogleTest(&argumentCount, arguments);
  ::testing::UnitTest::GetInstance()->listeners().Append(morvik::testing::makeLayoutConflictListener().release());
  return RUN_ALL_TESTS();
}
