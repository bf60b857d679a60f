// libFuzzer target for the URL parser and the types built on it.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/foundation/url/URLInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(platform::testing::brokenURLInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
