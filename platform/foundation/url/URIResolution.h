#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/url/URIReference.h"

namespace platform {

// RFC 3986 section 5.2: the target of a reference resolved against a base,
// both given as text with their parsed components. The result parses as a
// reference with the same components: a path that would read as an authority
// or a scheme gets a harmless "/." or "./" in front.
std::string resolveReference(std::string_view reference, const URIReference& parsedReference, std::string_view base,
                             const URIReference& parsedBase);

}  // namespace platform
