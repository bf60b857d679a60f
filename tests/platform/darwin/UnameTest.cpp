/*
 * Checks that platform::uname reports the host's uname(2) fields until setUnameProvider installs a
 * provider, and that reinstalling the provider it returned restores the host values.
 */
#include "platform/darwin/Uname.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace platform {
namespace {

TEST(UnameTest, ReportsTheSystemUntilAProviderIsInstalled) {
  struct utsname system {};
  ASSERT_EQ(::uname(&system), 0);
  EXPECT_EQ(platform::uname().machine, system.machine);
  EXPECT_EQ(platform::uname().sysname, system.sysname);

  const UnameProvider previous = setUnameProvider([] { return UtsName{.machine = "iPhone15,2"}; });
  EXPECT_EQ(platform::uname().machine, "iPhone15,2");
  setUnameProvider(previous);
  EXPECT_EQ(platform::uname().machine, system.machine);
}

}  // namespace
}  // namespace platform
