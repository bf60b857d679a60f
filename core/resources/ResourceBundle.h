#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/bundle/Bundle.h"

namespace morvik {

// The SDK's resource bundle (strings, images, fonts, certificates) and the
// two facts the SDK reads from bundles.
//
// The bundle is found once per process: first a loaded bundle with the
// framework's identifier; else "MorvikIdSDKResourcesBundle.bundle" inside
// the host's main bundle (on Linux the folder of the host's executable,
// unless the host sets another with `platform::Bundle::setMainBundlePath`).
// Without it the process stops: every text of the SDK depends on it.
// Thread-safe.
class ResourceBundle {
public:
  // The framework's own bundle identifier.
  static constexpr std::string_view frameworkBundleIdentifier = "id.morvik.MorvikIdSDK";
  static constexpr std::string_view resourceBundleName = "MorvikIdSDKResourcesBundle";

  static const std::shared_ptr<platform::Bundle>& resourcesBundle();
  // For tests that run many cases in one process: the next use finds it
  // again. Main thread only, with nothing of the SDK in flight.
  static void resetForTesting();

  // The resource bundle's "CFBundleShortVersionString"; nil when missing.
  static std::optional<std::string> sdkVersion();
  // The main bundle's "CFBundleName"; nil when missing.
  static std::optional<std::string> hostAppName();
};

}  // namespace morvik
