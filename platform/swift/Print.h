#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// The language's print: the items joined by the separator, then the
// terminator, written to the standard-output sink as one piece of text.
// Callable from any thread: the sink gets each call's text in one piece, so
// texts of concurrent calls never interleave. Items that are not texts are
// turned into text by `describing` first.
MORVIK_PLATFORM_EXPORT void print(std::initializer_list<std::string_view> items, std::string_view separator = " ",
                                  std::string_view terminator = "\n");
MORVIK_PLATFORM_EXPORT void print(std::string_view item);

// Where print writes: receives the whole text of one call. An empty sink
// restores the default (the process's standard output, flushed each call).
// Returns the sink it replaces, empty for the default.
using StandardOutputSink = std::function<void(std::string_view text)>;
MORVIK_PLATFORM_EXPORT StandardOutputSink setStandardOutputSink(StandardOutputSink sink);

}  // namespace platform
