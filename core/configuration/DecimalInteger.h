#pragma once

#include <optional>
#include <string_view>

namespace morvik {

// A base-10 integer as the identity server writes the update times: an
// optional sign and digits only, within the range of int.
std::optional<int> decimalInteger(std::string_view text);

}  // namespace morvik
