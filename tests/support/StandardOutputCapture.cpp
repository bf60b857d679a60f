/*
 * Swaps in a print sink that appends each text under the mutex, keeping the sink it replaced and
 * restoring it on destruction; text() copies the buffer under the same lock.
 */
#include "tests/support/StandardOutputCapture.h"

#include <string_view>

namespace morvik::testing {

StandardOutputCapture::StandardOutputCapture()
    : previousSink_(platform::setStandardOutputSink([this](std::string_view text) {
        std::lock_guard lock(mutex_);
        text_ += text;
      })) {}

StandardOutputCapture::~StandardOutputCapture() { platform::setStandardOutputSink(std::move(previousSink_)); }

std::string StandardOutputCapture::text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

}  // namespace morvik::testing
