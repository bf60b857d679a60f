#pragma once

#include <mutex>
#include <vector>

#include "platform/oslog/OSLog.h"

namespace morvik::testing {

// Collects the unified log's entries, from any thread, for the lifetime of
// the object instead of writing them out; restores the previous sink
// afterwards. A layout conflict among them still fails the test
// (LayoutConflicts.h), and so does a presentation the platform refuses
// (PresentationRefusals.h), unless the test provokes refusals on purpose.
class OSLogCapture {
public:
  enum class Refusals { failTheTest, areExpected };

  explicit OSLogCapture(Refusals refusals = Refusals::failTheTest);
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
