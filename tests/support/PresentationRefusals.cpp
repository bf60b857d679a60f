/*
 * Treats an error-level entry in the platform subsystem's Presentation category as a refusal. It
 * records a nonfatal gtest failure for that entry, so the test still runs to its end.
 */
#include "tests/support/PresentationRefusals.h"

#include <gtest/gtest.h>

namespace morvik::testing {

bool isPresentationRefusal(const platform::OSLogEntry& entry) {
  return entry.subsystem == "platform" && entry.category == "Presentation" && entry.type == platform::OSLogType::error;
}

void failOnPresentationRefusal(const platform::OSLogEntry& entry) {
  if (isPresentationRefusal(entry)) {
    ADD_FAILURE() << "the platform refused a presentation: " << entry.message;
  }
}

}  // namespace morvik::testing
