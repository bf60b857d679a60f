// libFuzzer target for the callback URL the partner hands back.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/identity/callback/CallbackInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      morvik::testing::brokenCallbackInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
