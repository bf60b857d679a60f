/*
 * Gives each test a fresh device. Construction clears every process-wide platform store and points
 * the device folder at a new temporary directory. Destruction unsets that folder, clears the
 * stores again and deletes the directory. relaunch clears only bundles, keychain and user
 * defaults, leaving languages, home, the rename seam and fonts untouched.
 */
#include "tests/support/TemporaryDevice.h"

#include "platform/coretext/CTFontManager.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/security/keychain/Keychain.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {
namespace {

void resetProcessState() {
  platform::AtomicFile::setRenameForTesting({});
  platform::Locale::setPreferredLanguages(std::nullopt);
  platform::DeviceFolders::setHome({});
  platform::Bundle::resetForTesting();
  platform::Keychain::resetForTesting();
  platform::UserDefaults::resetStandardForTesting();
  platform::CTFontManagerResetForTesting();
}

}  // namespace

TemporaryDevice::TemporaryDevice() : folder_(makeTemporaryDirectory("morvik-device-")) {
  resetProcessState();
  platform::DeviceFolders::setDevice(folder_);
}

TemporaryDevice::~TemporaryDevice() {
  platform::DeviceFolders::setDevice({});
  resetProcessState();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void TemporaryDevice::relaunch() {
  platform::Bundle::resetForTesting();
  platform::Keychain::resetForTesting();
  platform::UserDefaults::resetStandardForTesting();
}

}  // namespace morvik::testing
