#pragma once

#include "platform/oslog/OSLog.h"

#include <mutex>
#include <vector>

namespace morvik::testing {

// Collects the unified log's entries, from any thread, for the lifetime of
// the object instead of writing them out (a layout conflict among them
// still fails the test; see LayoutConflicts.h); restores the previous sink
// afterwards.
class OSLogCapture {
public:
  OSLogCapture();
  ~OSLogCapture();
  OSLogCapture(const OSLogCapture&) = delete;
  OSLogCapture& operator=(const OSLogCapture&) = delete;

  std::vector<platform::OSLogEntry> entries() const;

private:
  mutable std::mutex mutex_;
  std::vector<platform::OSLogEntry> entries_;
  platform::OSLogSink previousSink_;
};

}  // namespace morvik::testing
