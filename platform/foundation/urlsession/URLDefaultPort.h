#pragma once

#include <cstdint>

#include "platform/foundation/url/URL.h"

namespace platform {

// The URL's port, or its scheme's default (443 for https, 80 for http, else 0).
std::uint16_t portOf(const URL& url);

}  // namespace platform
