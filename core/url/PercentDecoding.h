#pragma once

#include <string>
#include <string_view>

namespace morvik {

// One level of percent-decoding: a doubly encoded text keeps one level. A
// text whose escapes do not decode comes back unchanged.
std::string removingPercentEncodingOnce(std::string_view text);

}  // namespace morvik
