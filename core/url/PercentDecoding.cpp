/*
 * Decodes one level of percent escapes, returning the input text itself when the platform decoder
 * gives nothing.
 */
#include "core/url/PercentDecoding.h"

#include "platform/foundation/url/PercentEncoding.h"

namespace morvik {

std::string removingPercentEncodingOnce(std::string_view text) {
  return platform::removingPercentEncoding(text).value_or(std::string(text));
}

}  // namespace morvik
