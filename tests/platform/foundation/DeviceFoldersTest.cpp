/*
 * Tests how DeviceFolders resolves the device folder and an application's home folder. The device
 * comes from an explicit call, then MORVIK_DEVICE_DIR, then a folder under HOME. The home comes
 * from setHome, then MORVIK_HOME, then Applications/<bundle identifier> on the device. The fixture
 * layers an environment overlay on ProcessInfo for each test and restores the previous overlay
 * afterwards. The tests write an Info.json under a fake .app folder to supply the main bundle's
 * identifier, and identifiers that could escape the device folder are replaced by a fallback name.
 */
#include "platform/foundation/DeviceFolders.h"

#include <gtest/gtest.h>

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/bundle/Bundle.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

class DeviceFoldersTest : public ::testing::Test {
protected:
  DeviceFoldersTest() {
    // Gives the environment fallback its own subfolder so it can be told apart from the explicit
    // device, hides MORVIK_HOME, and pins HOME.
    previous_ = ProcessInfo::processInfo().setEnvironmentOverlay(
        {{"MORVIK_DEVICE_DIR", (device_.folder() / "from-environment").string()},
         {"MORVIK_HOME", std::nullopt},
         {"HOME", "/home/user"}});
  }
  // Puts back the overlay saved by the constructor, so environment changes made inside a test do
  // not leak into the next one.
  ~DeviceFoldersTest() override { ProcessInfo::processInfo().setEnvironmentOverlay(previous_); }

  morvik::testing::TemporaryDevice device_;
  ProcessInfo::EnvironmentOverlay previous_;
};

TEST_F(DeviceFoldersTest, TheDeviceComesFromTheCallThenTheEnvironmentThenTheUsersHome) {
  // The TemporaryDevice's folder is in effect from the start, ahead of the environment variable.
  EXPECT_EQ(DeviceFolders::device(), device_.folder());

  // An empty path clears the explicit choice, so resolution falls through to MORVIK_DEVICE_DIR.
  DeviceFolders::setDevice({});
  EXPECT_EQ(DeviceFolders::device(), device_.folder() / "from-environment");

  // Unsetting MORVIK_DEVICE_DIR leaves only HOME, giving the .local/share/morvik-device fallback
  // beneath it.
  ProcessInfo::processInfo().setEnvironmentOverlay({{"MORVIK_DEVICE_DIR", std::nullopt}, {"HOME", "/home/user"}});
  EXPECT_EQ(DeviceFolders::device(), "/home/user/.local/share/morvik-device");
}

TEST_F(DeviceFoldersTest, AnApplicationsHomeLiesOnTheDeviceUnlessSet) {
  const auto application = device_.folder() / "Partner.app";
  morvik::testing::writeFile(application / "Info.json", R"({"CFBundleIdentifier": "com.example.partner"})");
  Bundle::setMainBundlePath(application);

  // Without MORVIK_HOME, the home is the device's Applications folder joined with the bundle
  // identifier.
  EXPECT_EQ(DeviceFolders::home(), device_.folder() / "Applications" / "com.example.partner");
  EXPECT_EQ(NSHomeDirectory(), DeviceFolders::home());

  ProcessInfo::processInfo().setEnvironmentOverlay({{"MORVIK_HOME", "/srv/partner-home"}});
  // MORVIK_HOME takes precedence over the device-derived home.
  EXPECT_EQ(DeviceFolders::home(), "/srv/partner-home");

  // An explicit setHome takes precedence over the environment.
  DeviceFolders::setHome(device_.folder() / "chosen");
  EXPECT_EQ(DeviceFolders::home(), device_.folder() / "chosen");
}

TEST_F(DeviceFoldersTest, AnIdentifierThatCouldLeaveTheDeviceIsNotUsedAsAFolderName) {
  // The cases are parent traversal, a path separator, a hidden name and an empty identifier.
  for (const char* identifier : {"../../etc", "com/example", ".hidden", ""}) {
    morvik::testing::TemporaryDevice::relaunch();
    const auto application = device_.folder() / "Odd.app";
    morvik::testing::writeFile(application / "Info.json",
                               std::string(R"({"CFBundleIdentifier": ")") + identifier + "\"}");
    Bundle::setMainBundlePath(application);

    // Each rejected identifier yields the same fallback name instead of becoming a folder name.
    EXPECT_EQ(DeviceFolders::applicationIdentifier(), "platform_tests") << identifier;
  }
}

}  // namespace
}  // namespace platform
