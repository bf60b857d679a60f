#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/Diagnostics.h"

namespace morvik::testing {

// Collects the diagnostic texts the SDK composes while the object lives,
// then uninstalls its sink.
class DiagnosticCapture {
public:
  DiagnosticCapture() {
    setDiagnosticSink([this](std::string_view text) {
      std::lock_guard lock(mutex_);
      texts_.emplace_back(text);
    });
  }
  ~DiagnosticCapture() { setDiagnosticSink({}); }
  DiagnosticCapture(const DiagnosticCapture&) = delete;
  DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

  std::vector<std::string> texts() const {
    std::lock_guard lock(mutex_);
    return texts_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

}  // namespace morvik::testing
