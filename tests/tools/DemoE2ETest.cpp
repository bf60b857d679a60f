// The project's end-to-end smoke test: the partner demo as scripts/demo runs
// it after building (the OpenID provider, the local stand, the partner
// application and the C host), from this build's programs.

#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/SpawnedProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvik {
namespace {

using testing::SpawnedProgram;

class DemoE2ETest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::optional<std::string> reason = testing::OpenIdProviderProcess::whyItCannotRun()) {
      GTEST_SKIP() << *reason;
    }
    stateFolder = testing::makeTemporaryDirectory("morvik-demo-test-");
  }

  void TearDown() override {
    if (!stateFolder.empty()) {
      std::filesystem::remove_all(stateFolder);
    }
  }

  std::filesystem::path stateFolder;
};

TEST_F(DemoE2ETest, SignsTheUserInEndToEnd) {
  auto demo = SpawnedProgram::start(testing::sourceDirectory() / "scripts" / "run-demo",
                                    {MORVIK_DEMO_BUILD_DIR, "--state", stateFolder.string()});
  ASSERT_TRUE(demo) << demo.error();

  const std::optional<std::string> output = demo.value()->readToEnd();
  const std::optional<int> status = demo.value()->waitForExit();

  ASSERT_TRUE(output.has_value()) << "the demo did not finish";
  EXPECT_EQ(status, 0) << *output;
  const std::vector<std::string> keyLines{
      "configured the SDK: client partner-demo",
      "the SDK received the stand's remote configuration",
      "placed the login button: \"  Login with Morvik ID\", 343.0 x 48.0",
      "the user tapped the login button",
      "the SDK showed the authorization page over the application's screen: http://127.0.0.1:",
      "authorize.do (client_id, code_challenge, code_challenge_method, nonce, redirect_uri, response_type, scope, "
      "state, logUid, channel, personalizaton, authApp)",
      "user \"demo\" signed in; the provider sent the browser to org.morvik.partnerdemo://oidc-callback",
      "MVKAuthResponse: isSuccess true",
      "back end exchanged the code with its PKCE verifier: Bearer access token",
      "the collector received",
      "MorvikID Login Show (authApp none, colorView green, heightView 48.0, personalView 0, widthView 343.0)",
      "MorvikID Login Auth Result (",
      "Other Authorization (authApp none, authService Google, isSuccessAuth true, isUserNew false",
      // The button started the log identifier that every later event carries.
      "each with TYPE_FRONT app, channel iOSMobile, clientId partner-demo, logUid ",
      ", partnerName Partner Demo, sdkVersion ios",
      "Demo finished.",
      "auth URL: https://",
      "callback: isSuccess true, state c-host-state-5d1f",
      "C host finished.",
  };
  for (const std::string& line : keyLines) {
    EXPECT_NE(output->find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << *output;
  }
  EXPECT_EQ(output->find("FAILED"), std::string::npos) << *output;

  // The demo ends the session at once after starting it: the end must still
  // reach the stand, after the logout, and leave no record behind.
  const std::string started = "startSession(\"";
  const std::size_t startLine = output->find(started);
  ASSERT_NE(startLine, std::string::npos) << *output;
  const std::size_t idStart = startLine + started.size();
  const std::string sessionId = output->substr(idStart, output->find('"', idStart) - idStart);
  const std::size_t logout = output->find("logoutSession()");
  const std::size_t ended = output->find("the stand ended the session " + sessionId);
  EXPECT_NE(logout, std::string::npos) << *output;
  EXPECT_NE(ended, std::string::npos) << *output;
  EXPECT_LT(logout, ended) << *output;
  EXPECT_NE(output->find("the phone's keychain holds no item"), std::string::npos) << *output;
}

}  // namespace
}  // namespace morvik
