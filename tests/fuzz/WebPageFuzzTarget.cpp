// libFuzzer target for a page's markup as the web view reads, lays out and draws it.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/webkit/page/WebPageInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      platform::testing::brokenWebPageInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
