#pragma once

#include <string>
#include <string_view>

namespace platform {

// A page's markup cut to what the web view lays out (PageLimits): read by an
// HTML parser as a browser reads it, then written out again as well-formed
// markup without scripts, comments, templates, embedded frames or foreign
// (SVG, MathML) content, its nesting, elements, text and style sheets
// within the limits. Any bytes give a result. Thread-safe.
std::string boundedMarkup(std::string_view html);

// Text as HTML shows it as written: "&", "<", ">" and, for attribute
// values, '"' as entities; NUL characters left out.
std::string htmlEscaped(std::string_view text, bool attribute = false);

}  // namespace platform
