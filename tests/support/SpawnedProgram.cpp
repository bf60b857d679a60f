/*
 * Runs a child process with pipes on its standard input and output. start makes two close-on-exec
 * pipes, spawns the program with dup2 actions that wire the child's ends, and hands the parent's
 * ends to a new object; the Pipe destructors close the rest. readMore reads output in chunks into
 * a pending buffer, and readLine and readToEnd drive it against one deadline. waitForExit polls
 * without blocking and caches the status, which sendSignal and the destructor check so that a
 * reaped child is not signalled or waited for again.
 */
#include "tests/support/SpawnedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace morvik::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Owns both ends of a pipe and closes whichever ends are still open when it goes out of scope.
struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() {
    int descriptors[2];
    // O_CLOEXEC keeps these descriptors out of the child; only the copies dup2 makes on its
    // standard streams, which lose the flag, are inherited.
    if (pipe2(descriptors, O_CLOEXEC) == 0) {
      read = descriptors[0];
      write = descriptors[1];
    }
  }
  ~Pipe() {
    closeDescriptor(read);
    closeDescriptor(write);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool isOpen() const { return read >= 0 && write >= 0; }
  static void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) {
      // The variable is set to -1 before closing, so a second call does nothing.
      close(std::exchange(descriptor, -1));
    }
  }
};

int milliseconds(Clock::duration duration) {
  // Truncates toward zero, so less than a millisecond left counts as 0 and ends the read.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

}  // namespace

platform::Result<std::unique_ptr<SpawnedProgram>, std::string> SpawnedProgram::start(
    const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  using Started = platform::Result<std::unique_ptr<SpawnedProgram>, std::string>;
  Pipe input;
  Pipe output;
  if (!input.isOpen() || !output.isOpen()) {
    return Started::failure(std::string("cannot make pipes: ") + std::strerror(errno));
  }
  // argv[0] is the program path, then the arguments, then a terminating null pointer; the pointers
  // stay valid because `words` lives through the spawn.
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, hence strerror(spawned) below.
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return Started::failure("cannot start " + program.string() + ": " + std::strerror(spawned));
  }
  return Started::success(std::unique_ptr<SpawnedProgram>(
      new SpawnedProgram(pid, std::exchange(input.write, -1), std::exchange(output.read, -1))));
}

SpawnedProgram::SpawnedProgram(pid_t pid, int standardInput, int standardOutput)
    : pid_(pid), standardInput_(standardInput), standardOutput_(standardOutput) {}

SpawnedProgram::~SpawnedProgram() {
  closeStandardInput();
  // Only a child not yet reaped is signalled and waited for; waitpid is retried when a signal
  // interrupts it.
  if (!exitStatus_) {
    sendSignal(SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Pipe::closeDescriptor(standardOutput_);
}

bool SpawnedProgram::readMore(Clock::time_point deadline) {
  for (;;) {
    const int left = milliseconds(deadline - Clock::now());
    // After the output has ended or the deadline has passed, nothing more is read.
    if (outputEnded_ || left <= 0) {
      return false;
    }
    pollfd waited{standardOutput_, POLLIN, 0};
    const int ready = poll(&waited, 1, left);
    // An interrupted poll is retried with the time left recomputed.
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    char buffer[4096];
    const ssize_t count = read(standardOutput_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // Zero bytes means end of file; a read error other than EINTR is treated the same and ends the
    // output for good.
    if (count <= 0) {
      outputEnded_ = true;
      return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }
}

std::optional<std::string> SpawnedProgram::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t end = pending_.find('\n');
  while (end == std::string::npos) {
    if (!readMore(deadline)) {
      return std::nullopt;
    }
    end = pending_.find('\n');
  }
  std::string line = pending_.substr(0, end);
  // Removes the line and its break; anything after it stays buffered for the next call.
  pending_.erase(0, end + 1);
  return line;
}

std::optional<std::string> SpawnedProgram::readToEnd(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (readMore(deadline)) {
  }
  // When the deadline comes first, nullopt is returned and what was read stays in pending_.
  if (!outputEnded_) {
    return std::nullopt;
  }
  return std::exchange(pending_, {});
}

void SpawnedProgram::closeStandardInput() { Pipe::closeDescriptor(standardInput_); }

void SpawnedProgram::sendSignal(int signal) {
  if (!exitStatus_) {
    kill(pid_, signal);
  }
}

std::optional<int> SpawnedProgram::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exitStatus_) {
    int status = 0;
    const pid_t waited = waitpid(pid_, &status, WNOHANG);
    if (waited == pid_) {
      // A child that did not exit normally, e.g. one killed by a signal, is recorded as -1.
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else if (waited < 0 && errno != EINTR) {
      // A waitpid error other than an interruption also ends the wait, recorded as -1.
      exitStatus_ = -1;
    } else if (Clock::now() >= deadline) {
      return std::nullopt;
    } else if (waited == 0) {
      // Sleeps 5 ms between non-blocking checks; after EINTR the loop checks again at once.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return exitStatus_;
}

}  // namespace morvik::testing
