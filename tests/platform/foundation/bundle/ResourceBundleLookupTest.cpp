#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/swift/FatalError.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using morvik::testing::writeFile;

constexpr const char* frameworkIdentifier = "ru.morvik.id.sdk";
constexpr const char* missingBundleMessage = "Добавьте бандл MorvikIdSDKResourcesBundle в ваш проект";

// The order in which the SDK finds its resources: the framework's own bundle
// when it is loaded, else the resource bundle inside the host application,
// else a fatal stop. The process-wide registries make each case a process
// of its own.
std::shared_ptr<Bundle> findResourceBundle() {
  if (auto framework = Bundle::withIdentifier(frameworkIdentifier)) {
    return framework;
  }
  if (const auto path = Bundle::main()->pathForResource("MorvikIdSDKResourcesBundle", "bundle")) {
    if (auto resources = Bundle::withPath(*path)) {
      return resources;
    }
  }
  fatalError(missingBundleMessage);
}

class ResourceBundleLookupTest : public ::testing::Test {
protected:
  ResourceBundleLookupTest() {
    host_ = device_.folder() / "Partner.app";
    writeFile(host_ / "Info.json", R"({"CFBundleIdentifier": "com.example.partner", "CFBundleName": "Partner"})");
    framework_ = device_.folder() / "MorvikIdSDK.framework";
    writeFile(framework_ / "Info.json", std::string(R"({"CFBundleIdentifier": ")") + frameworkIdentifier + "\"}");
  }

  void embedResourceBundle() const {
    writeFile(host_ / "MorvikIdSDKResourcesBundle.bundle" / "Info.json",
              R"({"CFBundleIdentifier": "ru.morvik.id.sdk.resources"})");
  }

  // Ends a death-test child with 0 when the lookup gives the expected bundle.
  static void exitWithLookupOutcome(const std::filesystem::path& expected) {
    std::exit(findResourceBundle()->bundlePath() == expected ? 0 : 1);
  }

  morvik::testing::TemporaryDevice device_;
  std::filesystem::path host_;
  std::filesystem::path framework_;
};

TEST_F(ResourceBundleLookupTest, TheLoadedFrameworkWinsOverTheEmbeddedBundle) {
  embedResourceBundle();

  EXPECT_EXIT(
      {
        Bundle::setMainBundlePath(host_);
        Bundle::withPath(framework_)->load();
        exitWithLookupOutcome(framework_);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ResourceBundleLookupTest, WithoutTheFrameworkTheHostsEmbeddedBundleIsFound) {
  embedResourceBundle();

  EXPECT_EXIT(
      {
        Bundle::setMainBundlePath(host_);
        exitWithLookupOutcome(host_ / "MorvikIdSDKResourcesBundle.bundle");
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ResourceBundleLookupTest, AnUnloadedFrameworkIsNotFoundByItsIdentifier) {
  EXPECT_EXIT(
      {
        Bundle::setMainBundlePath(host_);
        Bundle::withPath(framework_);  // present on disk, never loaded
        std::exit(Bundle::withIdentifier(frameworkIdentifier) == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ResourceBundleLookupTest, WithNeitherTheProcessStopsWithTheMessage) {
  EXPECT_DEATH(
      {
        Bundle::setMainBundlePath(host_);
        findResourceBundle();
      },
      missingBundleMessage);
}

}  // namespace
}  // namespace platform
