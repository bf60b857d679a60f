/*
 * Checks the avatar view against the local stand server. Initials show at once and give way to a
 * fetched picture. A failed fetch keeps the initials and leaves a diagnostic. No request goes out
 * until the composition has installed the image service maker. A model without initials shows a
 * tinted default figure, and reusing the view for another model drops the earlier picture and any
 * late answer. waitForAnswer drives the test clock until the diagnostics name a path twice, then
 * runs whatever was queued, so assertions see the view after the image was handed over.
 */
#include "kit/state/UserAvatarView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "composition/CompositionRoot.h"
#include "core/appearance/Palette.h"
#include "kit/SharedImageLoading.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

// Pictures come from the local stand's cabinet host.
class UserAvatarViewTest : public testing::StandNetworkTest {
protected:
  UserAvatarViewTest() {
    // Both good paths serve the same bytes, so the tests tell pictures apart by which path was
    // asked and whether an image is set, never by content.
    server().answer("/avatar.png", FixtureAnswer::text(200, picture, "image/png"));
    server().answer("/other.png", FixtureAnswer::text(200, picture, "image/png"));
    // A 404 with a text body gives the failure case its diagnostic.
    server().answer("/missing.png", FixtureAnswer::text(404, "no such picture"));
  }

  static std::string address(const std::string& path) { return std::string("https://") + kCabinetHost + path; }

  // Runs the main loop until the answer for the path has been handed on.
  void waitForAnswer(const std::string& path) {
    // Waits for at least two diagnostic entries naming the path, so both the request and the
    // answer have been logged.
    const auto answered = [&] {
      int logs = 0;
      for (const auto& text : diagnostics.texts()) {
        logs += text.find(path) != std::string::npos ? 1 : 0;
      }
      return logs >= 2;
    };
    clock.pumpUntil(answered);
    // The image reaches the view in work queued after the answer is logged, so it must run before
    // the assertions.
    clock.runReady();
  }

  // The fixture's picture; its pixel size, 168 by 168, is what the first test expects once it
  // arrives.
  const std::string picture = testing::readFile(testing::resourceBundleDirectory() / "morvik_logo@3x.png");
  testing::DiagnosticCapture diagnostics;
};

TEST_F(UserAvatarViewTest, InitialsShowAtOnceAndThePictureReplacesThemWhenItArrives) {
  const auto avatar = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{.iconUrl = address("/avatar.png"), .initials = "ИИ", .size = 48});
  EXPECT_EQ(avatar->initialsLabel()->text(), "ИИ");
  EXPECT_FALSE(avatar->initialsLabel()->isHidden());
  EXPECT_TRUE(avatar->avatarImageView()->isHidden());
  // Initials are drawn at a third of the size: 48 gives 15.84 points.
  EXPECT_DOUBLE_EQ(avatar->initialsLabel()->font()->pointSize(), 48 * 0.33);
  EXPECT_EQ(avatar->initialsLabel()->textColor(), Palette::themeColor());
  // Half the size makes the clipped view a circle: 48 gives 24.
  EXPECT_EQ(avatar->layer()->cornerRadius(), 24);
  EXPECT_TRUE(avatar->clipsToBounds());

  // Until the answer is handled the image view stays hidden behind the initials.
  waitForAnswer("/avatar.png");

  ASSERT_NE(avatar->avatarImageView()->image(), nullptr);
  EXPECT_EQ(avatar->avatarImageView()->image()->size(), (platform::CGSize{168, 168})) << "the served picture";
  EXPECT_FALSE(avatar->avatarImageView()->isHidden());
  EXPECT_TRUE(avatar->initialsLabel()->isHidden());
}

TEST_F(UserAvatarViewTest, AFailedPictureKeepsTheInitialsAndIsNoted) {
  const auto avatar = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{.iconUrl = address("/missing.png"), .initials = "AB", .size = 40});
  // The 404 still logs its request and answer, so the same wait applies.
  waitForAnswer("/missing.png");

  EXPECT_FALSE(avatar->initialsLabel()->isHidden());
  EXPECT_TRUE(avatar->avatarImageView()->isHidden());
  const auto texts = diagnostics.texts();
  // The failure note carries the full address, so it can be matched exactly.
  EXPECT_NE(std::ranges::find(texts, "🆔❌🔗 Ошибка загрузки изображения (URL: " + address("/missing.png") + ")"),
            texts.end());
}

// Pictures load over the service the SDK's composition makes: before it has
// installed its maker nothing is sent, and the avatar keeps its initials.
TEST_F(UserAvatarViewTest, BeforeTheCompositionInstallsItsMakerNoPictureIsAskedFor) {
  // Clears the shared loading state and installs an empty maker, so no loading service can be
  // made.
  SharedImageLoading::resetForTesting();
  SharedImageLoading::installServiceMaker({});
  const auto avatar = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{.iconUrl = address("/avatar.png"), .initials = "AB", .size = 40});
  const std::string failure = "🆔❌🔗 Ошибка загрузки изображения (URL: " + address("/avatar.png") + ")";
  // No request reaches the server, so the wait is for the failure note instead of request logs.
  clock.pumpUntil([&] {
    const auto texts = diagnostics.texts();
    return std::ranges::find(texts, failure) != texts.end();
  });
  clock.runReady();
  // Puts the composition's makers back so later tests can load pictures again.
  CompositionRoot::installMakers();

  EXPECT_FALSE(avatar->initialsLabel()->isHidden());
  EXPECT_TRUE(avatar->avatarImageView()->isHidden());
  // None of the recorded requests asked for the avatar path.
  for (const auto& request : server().requests()) {
    EXPECT_NE(request.path(), "/avatar.png");
  }
}

TEST_F(UserAvatarViewTest, WithoutInitialsTheDefaultFigureShowsInTheThemeColour) {
  const auto avatar = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{.iconUrl = std::nullopt, .initials = std::nullopt, .size = 64});
  // The figure's frame is set only in layout, so a frame and a layout pass are needed before
  // measuring.
  avatar->setFrame({0, 0, 64, 64});
  avatar->layoutIfNeeded();

  const auto figure = avatar->avatarImageView()->image();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->renderingMode(), platform::UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(avatar->avatarImageView()->tintColor(), Palette::themeColor());
  EXPECT_FALSE(avatar->avatarImageView()->isHidden());
  EXPECT_TRUE(avatar->initialsLabel()->isHidden());
  // The figure is 38% of the size: 64 gives 24.32, within a third of a point.
  EXPECT_NEAR(avatar->avatarImageView()->frame().width(), 64 * 0.38, 0.34);
  // Centred horizontally: 32 is half of 64.
  EXPECT_NEAR(avatar->avatarImageView()->frame().midX(), 32, 0.34);
}

// A cell reuses its avatar for another user: the first user's picture must
// not stay behind, nor arrive late over the second user's initials.
TEST_F(UserAvatarViewTest, AReusedAvatarForgetsThePreviousUsersPicture) {
  const auto avatar = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{.iconUrl = address("/avatar.png"), .initials = "AB", .size = 48});
  waitForAnswer("/avatar.png");
  const auto first = avatar->avatarImageView()->image();
  ASSERT_NE(first, nullptr);

  // The new model takes effect through configure, which clears the first picture before the next
  // one loads.
  avatar->setModel({.iconUrl = address("/other.png"), .initials = "CD", .size = 48});
  avatar->configure();
  EXPECT_EQ(avatar->avatarImageView()->image(), nullptr) << "the first picture is gone";
  // Switching again before "/other.png" answers makes that answer stale.
  avatar->setModel({.iconUrl = std::nullopt, .initials = "EF", .size = 48});
  avatar->configure();
  // Lets the stale answer arrive, so the check shows it was ignored and not merely late.
  waitForAnswer("/other.png");

  EXPECT_EQ(avatar->initialsLabel()->text(), "EF");
  EXPECT_FALSE(avatar->initialsLabel()->isHidden()) << "the late answer of a previous model is dropped";
  EXPECT_EQ(avatar->avatarImageView()->image(), nullptr);
}

}  // namespace
}  // namespace morvik
