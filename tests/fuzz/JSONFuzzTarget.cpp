// libFuzzer target for the JSON reader and writer.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/foundation/json/JSONInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(platform::testing::brokenJSONInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
