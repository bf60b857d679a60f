#include "tests/support/OpenIdProviderProcess.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace morvik::testing {
namespace {

// Long enough for a loaded machine; the provider starts in well under a second.
constexpr std::chrono::seconds startTimeout{30};
constexpr std::string_view listeningPrefix = "listening http://127.0.0.1:";

std::filesystem::path providerDirectory() { return sourceDirectory() / "tools" / "oidc-provider"; }

std::optional<std::filesystem::path> findInPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) {
      return std::nullopt;
    }
    rest.remove_prefix(colon + 1);
  }
}

// The first line the child writes, without its line break; nil when it
// closes its output or stays silent for `startTimeout`.
std::optional<std::string> readFirstLine(int descriptor) {
  const auto deadline = std::chrono::steady_clock::now() + startTimeout;
  std::string line;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return std::nullopt;
    }
    pollfd waited{descriptor, POLLIN, 0};
    const int ready = poll(&waited, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return std::nullopt;
    }
    char buffer[256];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return std::nullopt;
    }
    line.append(buffer, static_cast<std::size_t>(count));
    if (const std::size_t end = line.find('\n'); end != std::string::npos) {
      line.resize(end);
      return line;
    }
  }
}

void stopAndWait(pid_t pid) {
  kill(pid, SIGTERM);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() {
    int descriptors[2];
    if (pipe2(descriptors, O_CLOEXEC) == 0) {
      read = descriptors[0];
      write = descriptors[1];
    }
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool isOpen() const { return read >= 0 && write >= 0; }
  void closeRead() { closeDescriptor(read); }
  void closeWrite() { closeDescriptor(write); }
  int takeWrite() { return std::exchange(write, -1); }

private:
  static void closeDescriptor(int& descriptor) {
    if (descriptor >= 0) {
      close(std::exchange(descriptor, -1));
    }
  }
};

void failTest(const std::string& message) {
  [&] { FAIL() << message; }();
}

}  // namespace

std::unique_ptr<OpenIdProviderProcess> OpenIdProviderProcess::startForTest(const Options& options) {
  const std::optional<std::filesystem::path> node = findInPath("node");
  if (!node) {
    [] { GTEST_SKIP() << "node is not installed; the OpenID provider needs Node.js (run scripts/setup)"; }();
    return nullptr;
  }
  const std::filesystem::path directory = providerDirectory();
  if (!std::filesystem::exists(directory / "node_modules" / "oidc-provider" / "package.json")) {
    [&] {
      GTEST_SKIP() << "the OpenID provider's node modules are missing in " << directory.string()
                   << " (run scripts/setup, which runs npm ci there)";
    }();
    return nullptr;
  }

  Pipe input;
  Pipe output;
  if (!input.isOpen() || !output.isOpen()) {
    failTest(std::string("cannot make pipes for the OpenID provider: ") + std::strerror(errno));
    return nullptr;
  }
  const std::string script = (directory / "provider.js").string();
  std::vector<std::string> arguments{node->string(),
                                     script,
                                     "--port",
                                     "0",
                                     "--client-id",
                                     options.clientId,
                                     "--redirect-uri",
                                     options.redirectURI,
                                     "--authorization-path",
                                     options.authorizationPath};
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, node->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    failTest("cannot start " + node->string() + ": " + std::strerror(spawned));
    return nullptr;
  }
  input.closeRead();
  output.closeWrite();

  // Nothing but this line ever comes on the provider's standard output.
  const std::optional<std::string> line = readFirstLine(output.read);
  if (!line || !line->starts_with(listeningPrefix)) {
    stopAndWait(pid);
    failTest("the OpenID provider did not start (" + (line ? "it said \"" + *line + "\"" : std::string("no address")) +
             "); its messages are above");
    return nullptr;
  }
  std::string baseURL = line->substr(std::string_view("listening ").size());
  return std::unique_ptr<OpenIdProviderProcess>(
      new OpenIdProviderProcess(options, pid, input.takeWrite(), std::move(baseURL)));
}

OpenIdProviderProcess::OpenIdProviderProcess(Options options, pid_t pid, int standardInput, std::string baseURL)
    : options_(std::move(options)), pid_(pid), standardInput_(standardInput), baseURL_(std::move(baseURL)) {}

OpenIdProviderProcess::~OpenIdProviderProcess() {
  close(standardInput_);
  stopAndWait(pid_);
}

}  // namespace morvik::testing
