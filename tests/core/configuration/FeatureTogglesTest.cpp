/*
 * Tests FeatureToggles, five plain flags, each read through a check method. A check returns its
 * flag and, when the flag is off, emits one diagnostic naming the feature; a check of a feature
 * that is on emits nothing.
 */
#include "core/configuration/FeatureToggles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DiagnosticCapture.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class FeatureTogglesTest : public testing::SdkTest {};

// Uses designated initialisers, so the field order here must match the declaration order.
FeatureToggles allSetTo(bool flag) {
  return {.isWebViewEnabledFlag = flag,
          .isOIDC2AppEnabledFlag = flag,
          .isSessionIdEnabledFlag = flag,
          .isMorvikIDAppTokenEnabledFlag = flag,
          .isApp2AppDialogEnabledFlag = flag};
}

// The checks are called in a fixed order, which also fixes the order of the captured diagnostics.
std::vector<bool> allChecks(const FeatureToggles& toggles) {
  return {toggles.isWebViewEnabled(), toggles.isOIDC2AppEnabled(), toggles.isSessionIdEnabled(),
          toggles.isAppTokenEnabled(), toggles.isApp2AppDialogEnabled()};
}

TEST_F(FeatureTogglesTest, ACheckAnswersItsFlagAndNotesEachFeatureThatIsOff) {
  testing::DiagnosticCapture capture;
  EXPECT_EQ(allChecks(allSetTo(false)), (std::vector<bool>{false, false, false, false, false}));
  // One line per check in call order; the app-token check names MorvikIDAppToken and the web-view
  // check names MorvikIDWebView, not their method names.
  EXPECT_EQ(capture.texts(),
            (std::vector<std::string>{"🆔⚙️❌ Функционал фичи MorvikIDWebView отключен",
                                      "🆔⚙️❌ Функционал фичи OIDC2App отключен",
                                      "🆔⚙️❌ Функционал фичи SessionId отключен",
                                      "🆔⚙️❌ Функционал фичи MorvikIDAppToken отключен",
                                      "🆔⚙️❌ Функционал фичи App2AppDialog отключен"}));
}

TEST_F(FeatureTogglesTest, AFeatureThatIsOnIsNotNoted) {
  testing::DiagnosticCapture capture;
  EXPECT_EQ(allChecks(allSetTo(true)), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_TRUE(capture.texts().empty());
}

}  // namespace
}  // namespace morvik
