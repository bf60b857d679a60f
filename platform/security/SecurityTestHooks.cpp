/*
 * Holds the process-wide test settings: an atomic flag for failing random bytes, and a
 * mutex-guarded path for the system anchors that the static hooks set and read.
 */
#include "platform/security/SecurityTestHooks.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::atomic<bool> randomFailing{false};

std::mutex anchorsPathMutex;
std::filesystem::path& anchorsPath() {
  // Allocated once and never freed, so calls made during static destruction still find a live
  // path.
  static auto* path = new std::filesystem::path;
  return *path;
}

}  // namespace

void SecurityTestHooks::setRandomFailing(bool failing) { randomFailing = failing; }

bool SecurityTestHooks::isRandomFailing() { return randomFailing; }

void SecurityTestHooks::setSystemAnchorsPath(const std::filesystem::path& path) {
  std::lock_guard lock(anchorsPathMutex);
  anchorsPath() = path;
}

std::filesystem::path SecurityTestHooks::systemAnchorsPath() {
  std::lock_guard lock(anchorsPathMutex);
  return anchorsPath();
}

}  // namespace platform
