#pragma once

#include <string_view>

namespace morvik {

// Composes the diagnostic of a public call refused for its arguments:
// "🆔⚙️❌ <entry point> refused: <reason>". A refused call changes nothing.
void refuseCall(std::string_view entryPoint, std::string_view reason);

}  // namespace morvik
