// libFuzzer target for the keychain store file.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/security/keychain/KeychainStoreInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      platform::testing::brokenKeychainStoreInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
