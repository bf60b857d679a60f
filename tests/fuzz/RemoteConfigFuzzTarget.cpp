// libFuzzer target for the remote configuration document.
#include "tests/core/configuration/RemoteConfigInvariants.h"
#include "tests/fuzz/BrokenPromise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      morvik::testing::brokenRemoteConfigInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
