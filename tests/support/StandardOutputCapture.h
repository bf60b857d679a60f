#pragma once

#include <mutex>
#include <string>

#include "platform/swift/Print.h"

namespace morvik::testing {

// Collects everything `platform::print` writes, from any thread, for the
// lifetime of the object instead of writing it out; restores the previous
// sink afterwards.
class StandardOutputCapture {
public:
  StandardOutputCapture();
  ~StandardOutputCapture();
  StandardOutputCapture(const StandardOutputCapture&) = delete;
  StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

  std::string text() const;

private:
  mutable std::mutex mutex_;
  std::string text_;
  platform::StandardOutputSink previousSink_;
};

}  // namespace morvik::testing
