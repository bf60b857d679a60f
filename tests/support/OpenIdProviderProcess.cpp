#include "tests/support/OpenIdProviderProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {
namespace {

constexpr std::string_view listeningPrefix = "listening https://127.0.0.1:";

std::filesystem::path providerDirectory() { return sourceDirectory() / "tools" / "oidc-provider"; }

// Walks PATH one entry at a time; an empty entry (as in "a::b", or an unset PATH) means the
// current folder. The first regular file the process may execute wins.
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
  // FAIL() returns from the function it is written in, so it runs inside the lambda and the caller
  // keeps control to return null itself.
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
    // GTEST_SKIP() ends in a plain return, which cannot compile in a function that returns a
    // pointer, so it runs in a lambda; the skip is recorded and this function then returns null.
    [&] { GTEST_SKIP() << *reason; }();
    return nullptr;
  }
  std::unique_ptr<OpenIdProviderProcess> provider(
      new OpenIdProviderProcess(options, makeTemporaryDirectory("morvik-oidc-provider-")));
  const TestCertificateAuthority authority =
      options.authority.value_or(TestCertificateAuthority::createRoot("Morvik Test Provider Root"));
  const TlsIdentity identity = authority.issueServerCertificate({"127.0.0.1"});
  const std::filesystem::path& folder = provider->folder_;
  writeFile(folder / "certificate.pem", identity.certificateChainPem);
  writeFile(folder / "key.pem", identity.privateKeyPem);
  writeFile(provider->authorityFile(), authority.certificatePem());

  const std::string script = (providerDirectory() / "provider.js").string();
  // Port 0 lets the system pick a free port; the real one comes back on the provider's first
  // output line.
  auto program = SpawnedProgram::start(
      *findInPath("node"), {script, "--tls-certificate", (folder / "certificate.pem").string(), "--tls-key",
                            (folder / "key.pem").string(), "--port", "0", "--client-id", options.clientId,
                            "--redirect-uri", options.redirectURI, "--authorization-path", options.authorizationPath});
  if (!program) {
    failTest("the OpenID provider: " + program.error());
    return nullptr;
  }
  provider->program_ = std::move(program).value();

  // Nothing but this line ever comes on the provider's standard output.
  const std::optional<std::string> line = provider->program_->readLine();
  if (!line || !line->starts_with(listeningPrefix)) {
    failTest("the OpenID provider did not start (" + (line ? "it said \"" + *line + "\"" : std::string("no address")) +
             "); its messages are above");
    return nullptr;
  }
  provider->baseURL_ = line->substr(std::string_view("listening ").size());
  return provider;
}

OpenIdProviderProcess::OpenIdProviderProcess(Options options, std::filesystem::path folder)
    : options_(std::move(options)), folder_(std::move(folder)) {}

OpenIdProviderProcess::~OpenIdProviderProcess() {
  // The program stops the provider and waits for it, before its files go.
  program_.reset();
  std::error_code ignored;
  // Errors are ignored, so a folder that is already gone or only partly removable does not fail
  // the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace morvik::testing
