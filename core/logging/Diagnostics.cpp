/*
 * Keeps one process-wide diagnostic sink behind a mutex, together with an atomic flag that mirrors
 * whether the sink is non-empty so it can be checked cheaply.
 */
#include "core/logging/Diagnostics.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace morvik {
namespace {

std::mutex& sinkMutex() {
  // Allocated and never freed, so the mutex and the sink are never destroyed and stay usable while
  // other statics are being torn down.
  static auto* mutex = new std::mutex();
  return *mutex;
}

DiagnosticSink& installedSink() {
  static auto* sink = new DiagnosticSink();
  return *sink;
}

std::atomic<bool> sinkInstalled{false};

}  // namespace

void setDiagnosticSink(DiagnosticSink sink) {
  std::lock_guard lock(sinkMutex());
  // The flag is set inside the lock, together with the sink. hasDiagnosticSink reads it without
  // locking, so it can briefly disagree with a sink that is being swapped.
  sinkInstalled.store(static_cast<bool>(sink));
  installedSink() = std::move(sink);
}

bool hasDiagnosticSink() { return sinkInstalled.load(); }

void diagnostic(std::string_view text) {
  DiagnosticSink sink;
  {
    std::lock_guard lock(sinkMutex());
    // The sink is copied under the lock and called only after the lock is released, so a sink that
    // logs or installs another sink does not deadlock.
    sink = installedSink();
  }
  if (sink) {
    sink(text);
  }
}

}  // namespace morvik
