#include "core/logging/Diagnostics.h"

#include <mutex>
#include <utility>

namespace morvik {
namespace {

std::mutex& sinkMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}

DiagnosticSink& installedSink() {
  static auto* sink = new DiagnosticSink();
  return *sink;
}

}  // namespace

void setDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard lock(sinkMutex());
  installedSink() = std::move(sink);
}

void diagnostic(std::string_view text) {
  DiagnosticSink sink;
  {
    std::lock_guard lock(sinkMutex());
    sink = installedSink();
  }
  if (sink) {
    sink(text);
  }
}

}  // namespace morvik
