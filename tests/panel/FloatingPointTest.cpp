#include <gtest/gtest.h>

#include <limits>

namespace morvik {
namespace {

// The panel's drag code moves a translation of 0 off zero by the smallest
// subnormal double; flush-to-zero or fast-math would turn that back into 0.
TEST(FloatingPointTest, TheSmallestSubnormalSurvivesArithmetic) {
  volatile double zero = 0;
  const double moved = zero - std::numeric_limits<double>::denorm_min();
  EXPECT_LT(moved, 0);
  EXPECT_EQ(moved * 2 / 2, moved);
#ifdef __FAST_MATH__
  ADD_FAILURE() << "built with fast-math";
#endif
}

}  // namespace
}  // namespace morvik
