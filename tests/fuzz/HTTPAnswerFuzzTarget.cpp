// libFuzzer target for the head of an HTTP answer as the URL session's engine reads it.
#include "tests/fuzz/BrokenPromise.h"
#include "tests/platform/foundation/urlsession/transport/HTTPAnswerInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvik::testing::stopOnBrokenPromise(
      platform::testing::brokenHTTPAnswerInvariant(morvik::testing::fuzzInput(data, size)));
  return 0;
}
