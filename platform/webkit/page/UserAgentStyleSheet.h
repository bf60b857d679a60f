#pragma once

namespace platform {

// The web view's own style sheet, under every page's: how HTML elements look
// before a page styles them (blocks, headings, lists, tables, form controls).
extern const char* const userAgentStyleSheet;

}  // namespace platform
