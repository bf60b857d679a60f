#include "core/configuration/FeatureToggles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DiagnosticCapture.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class FeatureTogglesTest : public testing::SdkTest {};

std::vector<bool> allChecks(const FeatureToggles& toggles) {
  return {toggles.isWebViewEnabled(), toggles.isOIDC2AppEnabled(), toggles.isSessionIdEnabled(),
          toggles.isAppTokenEnabled(), toggles.isApp2AppDialogEnabled()};
}

TEST_F(FeatureTogglesTest, ACheckAnswersItsFlagAndNotesEachFeatureThatIsOff) {
  testing::DiagnosticCapture capture;
  const FeatureToggles off{.isWebViewEnabledFlag = false,
                           .isOIDC2AppEnabledFlag = false,
                           .isSessionIdEnabledFlag = false,
                           .isMorvikIDAppTokenEnabledFlag = false,
                           .isApp2AppDialogEnabledFlag = false};

  EXPECT_EQ(allChecks(off), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(capture.texts(), (std::vector<std::string>{"🆔⚙️❌ Функционал фичи MorvikIDWebView отключен",
                                                       "🆔⚙️❌ Функционал фичи OIDC2App отключен",
                                                       "🆔⚙️❌ Функционал фичи SessionId отключен",
                                                       "🆔⚙️❌ Функционал фичи MorvikIDAppToken отключен",
                                                       "🆔⚙️❌ Функционал фичи App2AppDialog отключен"}));
}

TEST_F(FeatureTogglesTest, AFeatureThatIsOnIsNotNoted) {
  testing::DiagnosticCapture capture;
  const FeatureToggles on{.isWebViewEnabledFlag = true,
                          .isOIDC2AppEnabledFlag = true,
                          .isSessionIdEnabledFlag = true,
                          .isMorvikIDAppTokenEnabledFlag = true,
                          .isApp2AppDialogEnabledFlag = true};

  EXPECT_EQ(allChecks(on), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(capture.texts().empty());
}

}  // namespace
}  // namespace morvik
