#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIWindow.h"

namespace simulatedphone {

// What the phone does for a host application, outside its code: a
// device folder of its own (user defaults, keychain) for this run, the
// network that reaches the stand's host names on loopback ports, the
// stand's authority among the system's trusted roots (as a tester installs
// it on a phone), and a browser that keeps every http(s) URL an application
// opens outside itself. Web pages an application shows inside itself (the
// SDK's web module, the platform's in-app browser) load and draw there.
// Main thread only; one per process. The device folder goes when it does.
class SimulatedPhone {
public:
  // Where loopback ports serve a host name the SDK uses.
  struct HostMapping {
    std::string host;
    std::uint16_t loopbackPort;
  };

  // `trustedRoots`: a PEM file of the authorities the system trusts (none:
  // the machine's own). Nil when no folder could be made for the device.
  static std::unique_ptr<SimulatedPhone> start(const std::vector<HostMapping>& hosts,
                                               const std::filesystem::path& trustedRoots = {});
  ~SimulatedPhone();
  SimulatedPhone(const SimulatedPhone&) = delete;
  SimulatedPhone& operator=(const SimulatedPhone&) = delete;

  // A folder of this run that goes with the phone (the application's bundle lives there).
  const std::filesystem::path& folder() const { return folder_; }

  // Runs the main loop until `done` holds or `timeout` passes; whether it held.
  bool runUntil(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(30));
  // Runs the main loop until `window` is at rest (no presentation or
  // dismissal runs, no layer or property animator animates, no web view
  // loads its page, no layout waits, and no work is ready that could start
  // one) or `timeout` passes;
  // whether it came to rest.
  bool runUntilStill(const platform::UIWindow& window, std::chrono::seconds timeout = std::chrono::seconds(10));
  // The person leaves the application for the home screen: it enters the
  // background.
  void goToHomeScreen();
  bool hasBrowserURL() const { return browserURL_->has_value(); }
  // The URL the browser was last given, if any since the last call.
  std::optional<platform::URL> takeBrowserURL();
  // Makes the running application the one that opens URLs of `scheme` (its
  // redirect URI's), as its Info.plist declares it: what other applications
  // send it waits until the application takes it.
  void registerApplicationScheme(const std::string& scheme);
  bool hasApplicationURL() const { return applicationURL_->has_value(); }
  std::optional<platform::URL> takeApplicationURL();
  // The services (keys) of the keychain items the running application can
  // see, as a developer lists them on a device.
  std::vector<std::string> keychainServices() const;

private:
  explicit SimulatedPhone(std::filesystem::path folder);

  std::filesystem::path folder_;
  std::shared_ptr<std::optional<platform::URL>> browserURL_;
  std::shared_ptr<std::optional<platform::URL>> applicationURL_;
};

}  // namespace simulatedphone
