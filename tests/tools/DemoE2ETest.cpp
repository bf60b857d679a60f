// The project's end-to-end smoke test: the partner demo as scripts/demo runs
// it after building (the OpenID provider, the local stand, the partner
// application and the C host), from this build's programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/uikit/render/RenderedImage.h"
#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/SpawnedProgram.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik {
namespace {

using testing::SpawnedProgram;

// What one run of the demo printed and how it ended, with the folders it
// used; the demo takes a while, so the tests share one run.
struct DemoRun {
  std::filesystem::path stateFolder;
  std::filesystem::path screensParent;
  // Made by the demo, which names it.
  std::filesystem::path screensFolder;
  std::string output;
  std::optional<int> status;
  std::string failure;

  ~DemoRun() {
    for (const auto& folder : {stateFolder, screensParent}) {
      if (!folder.empty()) {
        std::filesystem::remove_all(folder);
      }
    }
  }
};

const DemoRun& demoRun() {
  static const DemoRun run = [] {
    DemoRun result;
    result.stateFolder = testing::makeTemporaryDirectory("morvik-demo-test-");
    result.screensParent = testing::makeTemporaryDirectory("morvik-demo-screens-");
    result.screensFolder = result.screensParent / "screens";
    auto demo = SpawnedProgram::start(
        testing::sourceDirectory() / "scripts" / "run-demo",
        {MORVIK_DEMO_BUILD_DIR, "--state", result.stateFolder.string(), "--screens", result.screensFolder.string()});
    if (demo.isFailure()) {
      result.failure = demo.error();
      return result;
    }
    // The C host and four runs of the partner application, each tapping
    // through animated screens: loaded, or under the sanitizers, that takes a while.
    const std::optional<std::string> output = demo.value()->readToEnd(std::chrono::seconds(100));
    result.status = demo.value()->waitForExit();
    if (!output) {
      result.failure = "the demo did not finish";
      return result;
    }
    result.output = *output;
    return result;
  }();
  return run;
}

class DemoE2ETest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const std::optional<std::string> reason = testing::OpenIdProviderProcess::whyItCannotRun()) {
      GTEST_SKIP() << *reason;
    }
    ASSERT_EQ(demoRun().failure, "");
  }

  // The screen is the whole phone screen at 3x (390 x 844 points), and shows
  // something: not one colour from corner to corner.
  static void expectAWholeScreen(const char* name) {
    SCOPED_TRACE(name);
    const std::string bytes = testing::readFile(demoRun().screensFolder / name);
    const auto picture = platform::RenderedImage::fromPNG(platform::Data(bytes.data(), bytes.size()));
    ASSERT_TRUE(picture.isSuccess()) << picture.error();
    EXPECT_EQ(picture.value().width(), 1170);
    EXPECT_EQ(picture.value().height(), 2532);
    const platform::RenderedImage::Pixels& pixels = picture.value().premultipliedARGB();
    const bool varies = std::ranges::any_of(pixels, [&](std::uint32_t pixel) { return pixel != pixels.front(); });
    EXPECT_TRUE(varies) << "the picture is one colour";
  }

  // The screen shows the provider's sign-in page drawn: its button's green
  // fills a wide area (a page not drawn shows none of it).
  static void expectTheDrawnSignInPage(const char* name) {
    SCOPED_TRACE(name);
    const std::string bytes = testing::readFile(demoRun().screensFolder / name);
    const auto picture = platform::RenderedImage::fromPNG(platform::Data(bytes.data(), bytes.size()));
    ASSERT_TRUE(picture.isSuccess()) << picture.error();
    constexpr std::uint32_t buttonGreen = 0xFF21A038;
    const auto green = std::ranges::count(picture.value().premultipliedARGB(), buttonGreen);
    EXPECT_GT(green, 50000) << "pixels of the sign-in button's green";
  }

  // The lines, in this order, from `from` on; where the last one found ends.
  static std::size_t expectLinesInOrder(const std::vector<std::string>& lines, std::size_t from = 0) {
    const std::string& output = demoRun().output;
    for (const std::string& line : lines) {
      const std::size_t found = output.find(line, from);
      EXPECT_NE(found, std::string::npos) << "missing \"" << line << "\" after the lines before it in:\n" << output;
      from = found == std::string::npos ? from : found + line.size();
    }
    return from;
  }

  // The person signs in on the provider's drawn page by taps, and the
  // application reads the callback the page sent it.
  static std::size_t expectASignInByTaps(std::size_t from) {
    return expectLinesInOrder(
        {
            "the user tapped the login field and typed \"demo\"",
            "the user tapped the password field and typed the password",
            "the user tapped \"Sign in\"",
            "user \"demo\" signed in; the provider's page sent the phone to org.morvik.partnerdemo://oidc-callback "
            "(code, state",
            "MVKAuthResponse: isSuccess true",
            "back end exchanged the code with its PKCE verifier: Bearer access token",
        },
        from);
  }
};

TEST_F(DemoE2ETest, SignsTheUserInEndToEnd) {
  const std::string* output = &demoRun().output;
  EXPECT_EQ(demoRun().status, 0) << *output;
  const std::vector<std::string> keyLines{
      "configured the SDK: client partner-demo",
      "the SDK received the stand's remote configuration",
      "placed the login button: \"  Login with Morvik ID\", 343.0 x 48.0",
      // Leaving the application sends the click-stream's waiting batch.
      "the user went to the home screen",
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

  // The SDK shows the provider's page, drawn, and the person signs in on it by taps.
  const std::size_t shown = expectLinesInOrder({
      "the local stand standing in for the IFT cloud stand",
      "the user tapped the login button",
      "the SDK showed the authorization page over the application's screen: https://127.0.0.1:",
      "authorize.do (client_id, code_challenge, code_challenge_method, nonce, redirect_uri, response_type, scope, "
      "state, logUid, channel, personalizaton, authApp)",
      "screen test-stand-sign-in.png: the provider's sign-in page where the SDK shows it",
  });
  expectLinesInOrder({"Demo finished."}, expectASignInByTaps(shown));
  expectAWholeScreen("test-stand-sign-in.png");
  expectTheDrawnSignInPage("test-stand-sign-in.png");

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

TEST_F(DemoE2ETest, OnTheProductionStandWritesTheScreensAPersonSees) {
  EXPECT_EQ(demoRun().status, 0) << demoRun().output;
  const std::size_t shown = expectLinesInOrder({
      "the local stand standing in for the production stand",
      "configured the SDK: client partner-demo, stand production (id.stand.test)",
      "the SDK received the stand's remote configuration",
      "placed the login button: \"  Login with Morvik ID\", 343.0 x 48.0",
      "the phone has the banking applications \"VORN\" (vornidexternallogin) and \"ZuderuZuro Online\" "
      "(morvikbankidexternallogin)",
      "screen 1-login-button.png: the application's screen with the login button",
      // Two banking applications: the choice sheet, then the list.
      "the user tapped the login button",
      "the SDK showed its choice sheet: \"Continue\" or \"Log in by phone number\"",
      "screen 2-choice-sheet.png: the choice sheet over the application's screen",
      "the user tapped \"Continue\"",
      "the SDK showed \"Choose application\" with \"VORN\", \"ZuderuZuro Online\"",
      "screen 3-banking-apps.png: the list of the banking applications on the phone",
      "the user tapped \"VORN\"",
      "the SDK opened \"VORN\" with the deep link vornidexternallogin://morvikbankid (client_id, code_challenge, "
      "code_challenge_method, nonce, redirect_uri, scope, state, auth_type, logUid)",
      "its user confirmed at the bank; \"VORN\" called the application back with "
      "org.morvik.partnerdemo://oidc-callback (code, state, iss, app_token)",
      "MVKAuthResponse: isSuccess true",
      "back end exchanged the code with its PKCE verifier: Bearer access token",
      // By phone number: the web page.
      "the user tapped \"Log in by phone number\"",
      "the SDK showed the authorization page in its web module over the application's screen",
      "screen 4-web-module.png: the web module with the authorization page",
  });
  expectLinesInOrder({"Production demo finished; its screens are in " + demoRun().screensFolder.string()},
                     expectASignInByTaps(shown));

  for (const char* name : {"1-login-button.png", "2-choice-sheet.png", "3-banking-apps.png", "4-web-module.png"}) {
    expectAWholeScreen(name);
  }
  expectTheDrawnSignInPage("4-web-module.png");
}

TEST_F(DemoE2ETest, WithOneBankingApplicationSignsTheUserOnToThePartnersPageWithTheAppToken) {
  EXPECT_EQ(demoRun().status, 0) << demoRun().output;
  expectLinesInOrder({
      "the phone has the banking application \"VORN\" (vornidexternallogin)",
      // One application: "Continue" opens it, without a list.
      "the user tapped \"Continue\"",
      "the SDK opened \"VORN\" with the deep link vornidexternallogin://morvikbankid",
      "\"VORN\" called the application back with org.morvik.partnerdemo://oidc-callback (code, state, iss, app_token)",
      "MVKAuthResponse: isSuccess true",
      ", appToken \"",
      "back end exchanged the code with its PKCE verifier: Bearer access token",
      // The token the callback carried, checked and refreshed against the stand.
      "checkAppTokenIsValid: valid",
      "refreshAppToken: the stand replaced the token; new code \"",
      // The refreshed token, exchanged, lets the user in at the partner's page.
      "goToPartnerSSO(\"https://partner.stand.test/offers\", \"partner-offers\") to open in a panel",
      "the SDK opened the partner's page in a panel: https://partner.stand.test/offers (morvikIdRedirect, token), "
      "\"Your offers\", signed in as demo",
      "screen 5-partner-sso.png: the partner's page, signed in, in a panel",
      "the user tapped above the panel",
      "goToPartnerSSO(\"https://partner.stand.test/offers\", \"partner-offers\") to open in the in-app browser",
      "the SDK opened the partner's page in the in-app browser: https://partner.stand.test/offers (morvikIdRedirect, "
      "token), \"Your offers\", signed in as demo",
      "screen 6-partner-browser.png: the partner's page, signed in, in the in-app browser",
      "the user tapped \"Done\"",
      "Production demo with one banking application finished",
  });
  for (const char* name : {"5-partner-sso.png", "6-partner-browser.png"}) {
    expectAWholeScreen(name);
  }
}

TEST_F(DemoE2ETest, ShowsTheCabinetLoadingLoadedAndItsSecondPageAndPrintsTheHeightsThePartnerWasTold) {
  EXPECT_EQ(demoRun().status, 0) << demoRun().output;
  expectLinesInOrder({
      "placed the personal cabinet of client partner-demo on the screen",
      "screen cabinet-1-loader.png: the cabinet while it loads",
      "the cabinet told the partner its height changed; laid out again, it is 180.0 high",
      "screen cabinet-2-loaded.png: the loaded cabinet",
      "tapped \"Personal data\"",
      "screen cabinet-3-native-page.png: the second page in a panel over the cabinet",
      "Cabinet demo finished; the partner was told the heights 180.0, 180.0, ",
  });
  for (const char* name : {"cabinet-1-loader.png", "cabinet-2-loaded.png", "cabinet-3-native-page.png"}) {
    expectAWholeScreen(name);
  }
}

}  // namespace
}  // namespace morvik
