#include "tests/support/OSLogCapture.h"

#include "tests/support/LayoutConflicts.h"

namespace morvik::testing {

OSLogCapture::OSLogCapture()
    : previousSink_(platform::setOSLogSink([this](const platform::OSLogEntry& entry) {
        noteLogEntry(entry);
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
      })) {}

OSLogCapture::~OSLogCapture() { platform::setOSLogSink(std::move(previousSink_)); }

std::vector<platform::OSLogEntry> OSLogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

}  // namespace morvik::testing
