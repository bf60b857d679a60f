// The hotkey button against the profile and picture servers on loopback.
#include "cabinet/widgets/PCHotkeyButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;
using platform::Json;

// Builds the model through the cabinet fixture helper, so each test lists only the JSON fields it
// depends on.
PCHotkeyModel hotkeyModel(const Json& json) { return testing::cabinetModel<PCHotkeyModel>(json); }

class PCHotkeyButtonTest : public testing::CabinetWidgetTest {
protected:
  // The helper takes count before total, while the constructor wants total before count. The same
  // host is passed as both of the last two arguments. The defaults make the button the only hotkey
  // in a row of one.
  std::shared_ptr<PCHotkeyButton> make(PCHotkeyModel model, std::optional<std::string> load = std::nullopt,
                                       int count = 1, int total = 1) {
    return platform::make<PCHotkeyButton>(std::move(model), total, count, std::move(load), service, host, host);
  }

  void waitForLoad(const PCHotkeyButton& button) {
    // Either a stopped icon skeleton or a removal request ends the wait, so the helper serves
    // loads that fill the button and loads that remove it. `runReady` then runs whatever the last
    // step queued.
    clock.pumpUntil([&] { return !SkeletonFlow::isSkeletonActive(*button.iconImageView()) || !host->removed.empty(); });
    clock.runReady();
  }
};

// The 400-point row is wider than any expected width, so the width read back is the one the
// button's own layout chose.
platform::CGFloat laidOutWidth(const std::shared_ptr<PCHotkeyButton>& button) {
  const auto row = platform::make<platform::UIView>();
  row->setFrame({0, 0, 400, 200});
  row->addSubview(button);
  row->layoutIfNeeded();
  return button->frame().size.width;
}

TEST_F(PCHotkeyButtonTest, FromTheFourthOnANarrowScreenTheButtonsAreNarrower) {
  struct Row {
    platform::UIDeviceProfile screen;
    std::vector<platform::CGFloat> widths;
  };
  // `widths` is indexed by `count - 1`. On the 320-point screen, `count` 4 reads `widths[3]` = 56,
  // while hotkeys 1–3 get 70. On the 375-point screen, all five get 70.
  for (const Row& row : {Row{platform::UIDeviceProfile::phone320x568(), {70, 70, 70, 56, 56}},
                         Row{platform::UIDeviceProfile::phone375x667(), {70, 70, 70, 70, 70}}}) {
    const testing::ScopedScreen screen(row.screen);
    for (int count = 1; count <= 5; ++count) {
      EXPECT_EQ(laidOutWidth(make(hotkeyModel({{"title", "Key"}}), std::nullopt, count, 5)), row.widths[count - 1])
          << row.screen.size.width << " wide, hotkey " << count;
    }
  }
}

// A model that already has title and icon starts no load: the title shimmer is off at once and the
// height is recalculated exactly once during construction.
TEST_F(PCHotkeyButtonTest, ACompleteHotkeyShowsItsCaptionAndTintedIconAtOnce) {
  const auto button = make(hotkeyModel({{"title", "Карты"}, {"icon", iconLink()}}));
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*button->titleSheemerImageView()));
  EXPECT_EQ(button->titleUILabel()->text(), "Карты");
  EXPECT_EQ(host->heightRecalculations, 1);
  // The icon comes from the picture server asynchronously, so the test pumps until the image is
  // set before checking the tint.
  clock.pumpUntil([&] { return button->iconImageView()->image() != nullptr; });
  EXPECT_EQ(button->iconImageView()->backgroundColor(), Palette::themeColor());
  EXPECT_TRUE(host->removed.empty());
}

TEST_F(PCHotkeyButtonTest, WithoutAnIconTheTileShowsTheThemeColourAlone) {
  const auto button = make(hotkeyModel({{"title", "Key"}}));
  ASSERT_NE(button->iconImageView()->backgroundColor(), nullptr);
  const auto rgba = button->iconImageView()->backgroundColor()->rgba();
  // Components are compared on the 0–255 scale: 33, 160, 56, each within 0.01.
  EXPECT_NEAR(rgba.red * 255, 33, 0.01);
  EXPECT_NEAR(rgba.green * 255, 160, 0.01);
  EXPECT_NEAR(rgba.blue * 255, 56, 0.01);
  EXPECT_EQ(button->iconImageView()->image(), nullptr);
}

// The starting model holds only a click, and the title comes from the "hotkey-no-icon" answer.
// Until the answer arrives, both skeletons run and no height is recalculated.
TEST_F(PCHotkeyButtonTest, ALoadedPayloadIsFoldedIntoTheModel) {
  const auto button = make(hotkeyModel({{"click", {{"browserUrl", "https://a.test"}}}}), payloadLink("hotkey-no-icon"));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*button->iconImageView()));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*button->titleSheemerImageView()));
  EXPECT_EQ(host->heightRecalculations, 0);
  waitForLoad(*button);

  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*button->titleSheemerImageView()));
  EXPECT_EQ(button->titleUILabel()->text(), "Без иконки");
  // The answer carried no click, so the click the button was made with survives the merge.
  EXPECT_EQ(button->model().click->browserUrl, "https://a.test") << "the answer had no click";
  EXPECT_EQ(host->heightRecalculations, 1);
  EXPECT_TRUE(host->removed.empty());
}

// Both payloads end with the icon skeleton stopped and exactly one height recalculation. Only the
// "empty-title" answer leads to removal. A failed load keeps "Старое" and asks for no removal.
TEST_F(PCHotkeyButtonTest, AnEmptyAnswerOrAFailedLoadOfAnEmptyHotkeyRemovesIt) {
  for (const char* payload : {"empty-title", "no-such-payload"}) {
    SCOPED_TRACE(payload);
    // A fresh host per pass, so the removal list and recalculation count start from zero; `make`
    // reads `host` after this assignment.
    host = std::make_shared<testing::RecordingCabinetHost>();
    const auto button = make(hotkeyModel({{"title", "Старое"}}), payloadLink(payload));
    waitForLoad(*button);
    if (std::string(payload) == "no-such-payload") {
      EXPECT_TRUE(host->removed.empty()) << "a failed load keeps the model it was made with";
      EXPECT_EQ(button->titleUILabel()->text(), "Старое");
    } else {
      ASSERT_EQ(host->removed.size(), 1u);
      EXPECT_EQ(host->removed[0], button);
    }
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*button->iconImageView()));
    EXPECT_EQ(host->heightRecalculations, 1);
  }
}

// The empty title is caught at construction with no pumping, and only that button is sent for
// removal. The other four keep the count and total they were made with, so numbering is not closed
// up: 1, 3, 4, 5 of 5.
TEST_F(PCHotkeyButtonTest, InARowOfFiveTheEmptySecondLeavesNumbersOneThreeFourFiveOfFive) {
  std::vector<std::shared_ptr<PCHotkeyButton>> row;
  for (int count = 1; count <= 5; ++count) {
    row.push_back(
        make(hotkeyModel({{"title", count == 2 ? "" : "Key " + std::to_string(count)}}), std::nullopt, count, 5));
  }
  ASSERT_EQ(host->removed.size(), 1u);
  EXPECT_EQ(host->removed[0], row[1]);
  std::vector<std::pair<int, int>> kept;
  for (const auto& button : row) {
    if (button != host->removed[0]) kept.emplace_back(button->countNumber(), button->totalNumber());
  }
  EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{{1, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

// The first button has no click: its value is "Empty click" and the host is handed `nullopt`.
// `widgetNumber` carries the total, 4, rather than the count, 3, and `widgetCount` is absent.
TEST_F(PCHotkeyButtonTest, ATapReportsTheHotkeysEventAndHandsTheClickOn) {
  const auto withoutClick = make(hotkeyModel({{"title", "Бонусы"}}), std::nullopt, 3, 4);
  withoutClick->sendActions(platform::UIControlEvents::touchUpInside());
  ASSERT_EQ(host->events.size(), 1u);
  EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetHotKeysWidget);
  const AnalyticsKeyedParameters& parameters = host->events[0].parameters;
  EXPECT_EQ(parameters.at(Key::eventSubtype), "click");
  EXPECT_EQ(parameters.at(Key::value), "Empty click");
  EXPECT_EQ(parameters.at(Key::widgetNumber), "4") << "the row's hotkey count, not the position";
  EXPECT_EQ(parameters.at(Key::widgetCount), std::nullopt);
  EXPECT_EQ(parameters.at(Key::widgetTitle), "Бонусы");
  ASSERT_EQ(host->openedClicks.size(), 1u);
  EXPECT_EQ(host->openedClicks[0], std::nullopt);

  // With a browser URL, the URL becomes the event's value and the click is handed on with that
  // URL.
  const auto browser = make(hotkeyModel({{"title", "Сайт"}, {"click", {{"browserUrl", "https://a.test/x"}}}}));
  browser->sendActions(platform::UIControlEvents::touchUpInside());
  EXPECT_EQ(host->events.back().parameters.at(Key::value), "https://a.test/x");
  ASSERT_TRUE(host->openedClicks.back());
  EXPECT_EQ(host->openedClicks.back()->browserUrl, "https://a.test/x");
}

// With `nullptr` host and delegate, the tap must pass without effect. The button is then dropped
// while its load is in flight; `watched.expired()` shows the pending load holds no strong
// reference. Pumping until the server has the request, then running ready work, lets the late
// answer arrive with no button alive.
TEST_F(PCHotkeyButtonTest, WithoutAHostATapDoesNothingAndAButtonGoneMidLoadIsLeftAlone) {
  auto button = platform::make<PCHotkeyButton>(hotkeyModel({{"title", "Key"}}), 1, 1, payloadLink("hotkey"), service,
                                               nullptr, nullptr);
  button->sendActions(platform::UIControlEvents::touchUpInside());
  std::weak_ptr<PCHotkeyButton> watched = button;
  button.reset();
  EXPECT_TRUE(watched.expired());
  clock.pumpUntil([&] { return !server().requests().empty(); });
  clock.runReady();
}

}  // namespace
}  // namespace morvik
