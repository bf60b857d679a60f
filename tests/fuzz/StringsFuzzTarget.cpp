// libFuzzer target for the ".strings" tables of bundles.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/foundation/bundle/StringsInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      platform::testing::brokenStringsInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
