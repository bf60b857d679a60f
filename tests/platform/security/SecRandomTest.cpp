/*
 * Tests SecRandomCopyBytes: two 64-byte fills must differ from each other and from all zeros. With
 * the failure hook on, it must return an error status and leave the buffer untouched.
 */
#include "platform/security/SecRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/security/SecurityTestHooks.h"

namespace platform {
namespace {

TEST(SecRandomTest, FillsTheBufferWithFreshBytes) {
  std::array<std::uint8_t, 64> first{};
  std::array<std::uint8_t, 64> second{};
  ASSERT_EQ(SecRandomCopyBytes(kSecRandomDefault, first.size(), first.data()), errSecSuccess);
  ASSERT_EQ(SecRandomCopyBytes(kSecRandomDefault, second.size(), second.data()), errSecSuccess);
  // 512 random bits: equal buffers or an untouched one mean no randomness.
  EXPECT_NE(first, second);
  EXPECT_NE(first, (std::array<std::uint8_t, 64>{}));
}

TEST(SecRandomTest, TheFailureHookReportsAnErrorAndLeavesTheBufferAlone) {
  std::array<std::uint8_t, 32> buffer{};
  SecurityTestHooks::setRandomFailing(true);
  const OSStatus status = SecRandomCopyBytes(kSecRandomDefault, buffer.size(), buffer.data());
  // The hook is switched off right after the call so that later calls see the normal source; the
  // last check confirms that filling works again.
  SecurityTestHooks::setRandomFailing(false);

  EXPECT_NE(status, errSecSuccess);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 32>{}));
  EXPECT_EQ(SecRandomCopyBytes(kSecRandomDefault, buffer.size(), buffer.data()), errSecSuccess);
}

}  // namespace
}  // namespace platform
