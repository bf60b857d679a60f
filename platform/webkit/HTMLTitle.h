#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text of an HTML page's first <title> element, its whitespace runs
// collapsed and trimmed, entities left as written; nil without one. Enough
// for a page's title, not an HTML parser.
std::optional<std::string> htmlTitle(std::string_view html);

}  // namespace platform
