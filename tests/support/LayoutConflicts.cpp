/*
 * Keeps one process-wide record, under a mutex, of the layout-conflict messages logged during the
 * current test and of whether the test said it expects them. At program start the listener
 * installs a log sink that feeds each entry to noteLogEntry and still prints it to standard error.
 * At each test's start it clears the record; at the test's end it takes and resets the record and
 * adds a failure when the expectation and the outcome differ.
 */
#include "tests/support/LayoutConflicts.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace morvik::testing {
namespace {

struct TestConflicts {
  std::mutex mutex;
  std::vector<std::string> logged;
  bool expected = false;
};

TestConflicts& conflicts() {
  // Never destroyed, so a sink called late in process exit still finds a live object.
  static auto* shared = new TestConflicts();
  return *shared;
}

bool isLayoutConflict(const platform::OSLogEntry& entry) {
  return entry.category == "LayoutConstraints" &&
         entry.message.starts_with("Unable to simultaneously satisfy constraints.");
}

class LayoutConflictListener : public ::testing::EmptyTestEventListener {
public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    // Entries still go to standard error, as without a sink.
    platform::setOSLogSink([](const platform::OSLogEntry& entry) {
      noteLogEntry(entry);
      std::fprintf(stderr, "[%s:%s] %s\n", entry.subsystem.c_str(), entry.category.c_str(), entry.message.c_str());
    });
  }

  void OnTestProgramEnd(const ::testing::UnitTest&) override { platform::setOSLogSink({}); }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard lock(conflicts().mutex);
    conflicts().logged.clear();
    conflicts().expected = false;
  }

  // Runs before the result printers, so a failure added here is the test's.
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::vector<std::string> logged;
    bool expected = false;
    {
      std::lock_guard lock(conflicts().mutex);
      // Both values are taken out under the lock and any failure is reported outside it; the
      // exchange also leaves the record empty for whatever is logged between tests.
      logged = std::exchange(conflicts().logged, {});
      expected = std::exchange(conflicts().expected, false);
    }
    if (expected && logged.empty()) {
      ADD_FAILURE() << "The test expected a layout conflict, and none was logged.";
    } else if (!expected && !logged.empty()) {
      ADD_FAILURE() << "The test logged " << logged.size() << " layout conflict(s); the first:\n" << logged.front();
    }
  }
};

}  // namespace

void noteLogEntry(const platform::OSLogEntry& entry) {
  if (!isLayoutConflict(entry)) {
    return;
  }
  std::lock_guard lock(conflicts().mutex);
  conflicts().logged.push_back(entry.message);
}

void expectLayoutConflicts() {
  std::lock_guard lock(conflicts().mutex);
  conflicts().expected = true;
}

std::unique_ptr<::testing::TestEventListener> makeLayoutConflictListener() {
  return std::make_unique<LayoutConflictListener>();
}

}  // namespace morvik::testing
