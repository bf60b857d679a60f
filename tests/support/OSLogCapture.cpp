/*
 * Swaps in a sink that hands each entry to the layout-conflict check, then to the refusal check
 * when asked, and then appends it under the mutex. The destructor puts the previous sink back, and
 * entries() returns a copy taken under the same lock.
 */
#include "tests/support/OSLogCapture.h"

#include "tests/support/LayoutConflicts.h"
#include "tests/support/PresentationRefusals.h"

namespace morvik::testing {

OSLogCapture::OSLogCapture(Refusals refusals)
    : previousSink_(platform::setOSLogSink([this, refusals](const platform::OSLogEntry& entry) {
        noteLogEntry(entry);
        if (refusals == Refusals::failTheTest) {
          failOnPresentationRefusal(entry);
        }
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
      })) {}

OSLogCapture::~OSLogCapture() { platform::setOSLogSink(std::move(previousSink_)); }

std::vector<platform::OSLogEntry> OSLogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

}  // namespace morvik::testing
