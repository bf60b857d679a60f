#include "tests/support/OpenIdProviderProcess.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace morvik::testing {
namespace {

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

void failTest(const std::string& message) {
  [&] { FAIL() << message; }();
}

}  // namespace

std::optional<std::string> OpenIdProviderProcess::whyItCannotRun() {
  if (!findInPath("node")) {
    return "node is not installed; the OpenID provider needs Node.js (run scripts/setup)";
  }
  const std::filesystem::path directory = providerDirectory();
  if (!std::filesystem::exists(directory / "node_modules" / "oidc-provider" / "package.json")) {
    return "the OpenID provider's node modules are missing in " + directory.string() +
           " (run scripts/setup, which runs npm ci there)";
  }
  return std::nullopt;
}

std::unique_ptr<OpenIdProviderProcess> OpenIdProviderProcess::startForTest(const Options& options) {
  if (const std::optional<std::string> reason = whyItCannotRun()) {
    [&] { GTEST_SKIP() << *reason; }();
    return nullptr;
  }
  const std::filesystem::path node = *findInPath("node");
  const std::filesystem::path directory = providerDirectory();

  const std::string script = (directory / "provider.js").string();
  auto program = SpawnedProgram::start(node, {script, "--port", "0", "--client-id", options.clientId, "--redirect-uri",
                                               options.redirectURI, "--authorization-path", options.authorizationPath});
  if (!program) {
    failTest("the OpenID provider: " + program.error());
    return nullptr;
  }

  // Nothing but this line ever comes on the provider's standard output.
  const std::optional<std::string> line = (*program)->readLine();
  if (!line || !line->starts_with(listeningPrefix)) {
    failTest("the OpenID provider did not start (" + (line ? "it said \"" + *line + "\"" : std::string("no address")) +
             "); its messages are above");
    return nullptr;
  }
  std::string baseURL = line->substr(std::string_view("listening ").size());
  return std::unique_ptr<OpenIdProviderProcess>(
      new OpenIdProviderProcess(options, std::move(program).value(), std::move(baseURL)));
}

OpenIdProviderProcess::OpenIdProviderProcess(Options options, std::unique_ptr<SpawnedProgram> program,
                                             std::string baseURL)
    : options_(std::move(options)), program_(std::move(program)), baseURL_(std::move(baseURL)) {}

// The program stops it and waits for it.
OpenIdProviderProcess::~OpenIdProviderProcess() = default;

}  // namespace morvik::testing
