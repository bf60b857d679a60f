#pragma once

#include <chrono>
#include <filesystem>

#include "composition/CompositionRoot.h"
#include "platform/dispatch/WorkerPool.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/SdkProcessState.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestResourceBundle.h"

namespace morvik::testing {

// The base of SDK tests: a fresh main loop on the virtual clock, a fresh
// simulated device, the SDK's process-wide values as at launch (and forgotten
// again at the end), a host application whose main bundle carries the SDK's
// resource bundle, and a network that refuses every host no test maps to
// loopback (the SDK uploads analytics events on its own, and nothing may
// leave the machine), with the shared analytics service made as the
// composition makes it. A test that needs other texts or certificates passes
// its options:
//
//   class PinningTest : public SdkTest {
//   protected:
//     PinningTest() : SdkTest({.extraFiles = {testCa.derPath()}}) {}
//   };
class SdkTest : public MainLoopTest {
protected:
  explicit SdkTest(const TestResourceBundleOptions& options = {}) {
    platform::URLSessionTestHooks::setLoopbackOnly(true);
    installTestResourceBundle(hostBundle(), options);
    resetSdkProcessState();
    CompositionRoot::installMakers();
  }
  ~SdkTest() override {
    // Blocks still running on the global queues (the web module decides its
    // navigations there) read the SDK's resources: they end first.
    platform::WorkerPool::shared().waitUntilIdle(std::chrono::seconds(2));
    resetSdkProcessState();
  }

  // A relaunch of the host application: every store forgets its memory and
  // the same host bundle is the main bundle again.
  void relaunch() const {
    TemporaryDevice::relaunch();
    platform::Bundle::setMainBundlePath(hostBundle());
  }

  std::filesystem::path hostBundle() const { return device.folder() / "Host.app"; }

  TemporaryDevice device;
};

}  // namespace morvik::testing
