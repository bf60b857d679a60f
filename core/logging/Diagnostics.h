#pragma once

#include <functional>
#include <string_view>

#include "core/api/Export.h"

namespace morvik {

// The SDK composes its diagnostic texts (log blocks, feature and keychain
// notes) and drops them: nothing reaches the console unless a host installs a
// sink, as the demo does for its verbose mode and tests do to read them.
using DiagnosticSink = std::function<void(std::string_view text)>;

// Installs the sink for every thread; an empty sink drops the texts again.
MORVIK_EXPORT void setDiagnosticSink(DiagnosticSink sink);

// Hands a composed text to the sink, if any. Thread-safe.
MORVIK_EXPORT void diagnostic(std::string_view text);

// Whether a sink is installed: texts nobody reads need not be composed.
// Thread-safe.
MORVIK_EXPORT bool hasDiagnosticSink();

}  // namespace morvik
