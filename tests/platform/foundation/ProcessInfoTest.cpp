/*
 * Checks ProcessInfo's environment view: it mirrors the real process environment, and an overlay
 * can add or hide variables in that view only.
 */
#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(ProcessInfoTest, EnvironmentIsTheProcessEnvironmentThroughTheOverlay) {
  ProcessInfo& info = ProcessInfo::processInfo();
  const char* path = std::getenv("PATH");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(info.environment().at("PATH"), path);

  // A nullopt value hides PATH. The returned earlier overlay is passed back later to undo this
  // one.
  const auto previous = info.setEnvironmentOverlay({
      {"SIMULATOR_MODEL_IDENTIFIER", "iPhone15,2"},
      {"PATH", std::nullopt},
  });
  const auto environment = info.environment();
  EXPECT_EQ(environment.at("SIMULATOR_MODEL_IDENTIFIER"), "iPhone15,2");
  EXPECT_EQ(environment.count("PATH"), 0u);
  EXPECT_EQ(std::getenv("SIMULATOR_MODEL_IDENTIFIER"), nullptr);

  info.setEnvironmentOverlay(previous);
  EXPECT_EQ(info.environment().count("SIMULATOR_MODEL_IDENTIFIER"), 0u);
  EXPECT_EQ(info.environment().at("PATH"), path);
}

}  // namespace
}  // namespace platform
