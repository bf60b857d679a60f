#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/oslog/OSLog.h"

namespace morvik::testing {

// A layout conflict (the layout engine's "Unable to simultaneously satisfy
// constraints") logged while a test runs fails that test: a product that
// breaks its own constraints lays out by chance. The test main installs the
// listener that watches every test; whatever sink holds the log hands each
// entry to `noteLogEntry` (the listener's own, and OSLogCapture's), so a
// test that captures the log still has its conflicts seen. Thread-safe.

// Looks at one entry of the log and remembers it when it reports a conflict.
void noteLogEntry(const platform::OSLogEntry& entry);

// For a test that provokes a conflict on purpose, to check how the engine
// recovers: its conflicts do not fail it, and it fails when none is logged.
void expectLayoutConflicts();

// The listener the test main appends: it fails each test that logged a
// conflict it did not expect.
std::unique_ptr<::testing::TestEventListener> makeLayoutConflictListener();

}  // namespace morvik::testing
