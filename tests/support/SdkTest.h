#pragma once

#include <filesystem>

#include "tests/support/MainLoopTest.h"
#include "tests/support/TemporaryDevice.h"
#include "tests/support/TestResourceBundle.h"

namespace morvik::testing {

// The base of SDK tests: a fresh main loop on the virtual clock, a fresh
// simulated device, and a host application whose main bundle carries the
// SDK's resource bundle. A test that needs other texts or certificates
// passes its options:
//
//   class PinningTest : public SdkTest {
//   protected:
//     PinningTest() : SdkTest({.extraFiles = {testCa.derPath()}}) {}
//   };
class SdkTest : public MainLoopTest {
protected:
  explicit SdkTest(const TestResourceBundleOptions& options = {}) {
    installTestResourceBundle(device.folder() / "Host.app", options);
  }

  TemporaryDevice device;
};

}  // namespace morvik::testing
