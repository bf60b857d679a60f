#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace morvik::testing {

// A program run as a child process of a test, such as the local OpenID
// provider or the local stand. Its standard input is a pipe held only by
// this object, so a program that stops at the end of its input also stops
// when the test process dies; its standard output is a pipe the test reads
// line by line; its standard error is the test's.
//
// The destructor closes the input, sends SIGTERM and waits, so the program
// never outlives its test. Main thread only; owned by the test.
class SpawnedProgram {
public:
  static constexpr std::chrono::seconds kDefaultTimeout{30};  // long enough for a loaded machine

  // The failure says why it could not start.
  static platform::Result<std::unique_ptr<SpawnedProgram>, std::string> start(
      const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ~SpawnedProgram();
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  // The next line it writes, without its line break; nullopt when it closes
  // its output or stays silent for `timeout`.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout = kDefaultTimeout);
  // Everything it writes from here until it closes its output; nullopt when
  // it keeps it open for `timeout`.
  std::optional<std::string> readToEnd(std::chrono::milliseconds timeout = kDefaultTimeout);

  void closeStandardInput();
  void sendSignal(int signal);
  // Its exit status (0 to 255), -1 when it did not exit normally; nullopt
  // while it runs after `timeout`.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

private:
  SpawnedProgram(pid_t pid, int standardInput, int standardOutput);
  // Appends what comes within the time left; false on silence or the end.
  bool readMore(std::chrono::steady_clock::time_point deadline);

  pid_t pid_;
  int standardInput_;
  int standardOutput_;
  bool outputEnded_ = false;
  std::string pending_;  // read but not yet handed out
  std::optional<int> exitStatus_;
};

}  // namespace morvik::testing
