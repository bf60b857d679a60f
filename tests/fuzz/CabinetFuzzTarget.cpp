// libFuzzer target for the cabinet document and its widget payloads.
#include "tests/cabinet/model/CabinetInvariants.h"
#include "tests/fuzz/BrokenPromise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(morvik::testing::brokenCabinetInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
