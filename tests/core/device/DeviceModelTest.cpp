/*
 * Tests how DeviceModel maps machine identifiers to marketing names and how it treats simulator
 * hosts. Each test fakes the uname provider's machine field and overlays
 * SIMULATOR_MODEL_IDENTIFIER in the process environment.
 */
#include "core/device/DeviceModel.h"

#include <gtest/gtest.h>

#include "platform/darwin/Uname.h"
#include "platform/foundation/ProcessInfo.h"

namespace morvik {
namespace {

// Sets the machine name and the simulator variable for one test.
class DeviceModelTest : public ::testing::Test {
protected:
  // Restoring both fakes in the destructor keeps the faked machine and variable from leaking into
  // later tests.
  ~DeviceModelTest() override {
    platform::setUnameProvider({});
    platform::ProcessInfo::processInfo().setEnvironmentOverlay({});
  }

  static void runOn(std::string machine, std::optional<std::string> simulatedModel) {
    // The machine is captured by value, so the provider stays usable after runOn returns.
    platform::setUnameProvider([machine] { return platform::UtsName{.machine = machine}; });
    // Tests pass nullopt to stand for a host where the variable is not set.
    platform::ProcessInfo::processInfo().setEnvironmentOverlay(
        {{"SIMULATOR_MODEL_IDENTIFIER", std::move(simulatedModel)}});
  }
};

TEST_F(DeviceModelTest, MarketingNamesByExactIdentifier) {
  // Known identifiers map to their names, and anything unknown (including a different letter case,
  // an empty text or a non-Apple name) comes back unchanged.
  const struct {
    const char* identifier;
    const char* name;
  } rows[] = {
      {"iPod5,1", "iPod touch (5th generation)"},
      {"iPhone3,3", "iPhone 4"},
      {"iPhone15,3", "iPhone 14 Pro Max"},
      {"iPad12,2", "iPad (9th generation)"},
      {"iPad13,11", "iPad Pro (12.9-inch) (5th generation)"},
      {"iphone3,1", "iphone3,1"},  // case-sensitive: unknown, returned unchanged
      {"Pixel 7", "Pixel 7"},
      {"", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(DeviceModel::marketingName(row.identifier), row.name) << row.identifier;
  }
}

TEST_F(DeviceModelTest, SimulatorHostsNameTheSimulatedModel) {
  runOn("arm64", "iPhone14,2");
  // On an arm64 host the simulated model's name follows "Simulator ". Without the variable, the
  // name falls back to "Simulator iOS".
  EXPECT_EQ(DeviceModel::marketingName("arm64"), "Simulator iPhone 13 Pro");
  runOn("arm64", std::nullopt);
  EXPECT_EQ(DeviceModel::marketingName("arm64"), "Simulator iOS");
}

TEST_F(DeviceModelTest, IntelSimulatorIdentifierComesFromTheEnvironment) {
  runOn("x86_64", "iPad13,1");
  // On x86_64 the identifier is taken from the variable and is empty when it is unset. A real
  // device identifier ignores the variable.
  EXPECT_EQ(DeviceModel::identifier(), "iPad13,1");
  runOn("x86_64", std::nullopt);
  EXPECT_EQ(DeviceModel::identifier(), "");
  runOn("iPhone14,7", "iPad13,1");
  EXPECT_EQ(DeviceModel::identifier(), "iPhone14,7");
}

}  // namespace
}  // namespace morvik
