// libFuzzer target for the JSON reader and writer.
#include "tests/platform/foundation/json/JSONInvariants.h"
#include "tests/fuzz/BrokenPromise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(platform::testing::brokenJSONInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
