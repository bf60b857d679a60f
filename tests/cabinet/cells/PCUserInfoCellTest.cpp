// The cabinet's user header against the profile and picture servers on
// loopback.
#include "cabinet/cells/PCUserInfoCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;
using platform::Json;

// Tests the user info header cell: when it is removed, the avatar size, how hotkeys are reported
// and hidden, how the phone follows its click, what taps report, and loading. `hotkey` builds the
// JSON of one hotkey widget entry with a given title. The two `make` overloads accept either a
// decoded model or JSON and build the cell on the shared `host` with `sameService`. With a load
// link, the cell shows its shimmer and hides its main stack until the `/profile` answer or its
// failure. It then remeasures once through the host.
Json hotkey(const std::string& title) { return {{"type", "Hotkey"}, {"data", {{"title", title}}}}; }

class PCUserInfoCellTest : public testing::CabinetWidgetTest {
protected:
  std::shared_ptr<PCUserInfoCell> make(PCUserInfoModel model, std::optional<std::string> load = std::nullopt) {
    return platform::make<PCUserInfoCell>(std::move(load), std::move(model), host, sameService, "UserInfo");
  }
  std::shared_ptr<PCUserInfoCell> make(const Json& model, std::optional<std::string> load = std::nullopt) {
    return make(testing::cabinetModel<PCUserInfoModel>(model), std::move(load));
  }

  static void layOut(const std::shared_ptr<PCUserInfoCell>& cell) {
    cell->setFrame({0, 0, 375, 400});
    cell->layoutIfNeeded();
  }
};

TEST_F(PCUserInfoCellTest, AHeaderWithOnlyABadgeAndClicksIsRemoved) {
  // Only a badge and two clicks, with no title or value, so the cell asks for removal and sends no
  // event.
  const auto cell = make({{"badge", iconLink()},
                          {"iconClick", {{"browserUrl", "https://a.test/avatar"}}},
                          {"click", {{"browserUrl", "https://a.test/phone"}}}});
  EXPECT_EQ(host->removed, (std::vector<std::shared_ptr<platform::UIView>>{cell}));
  EXPECT_TRUE(host->events.empty());
}

TEST_F(PCUserInfoCellTest, WithoutAnIconSizeTheAvatarIsNinetyWithAPictureOfPointThirtyEight) {
  struct Case {
    PCUserInfoModel model;
    platform::CGFloat side;
  };
  // A default-constructed model with only a title, unlike the first case, which is decoded from
  // JSON; both are expected to give a 90-point avatar.
  PCUserInfoModel substitute;  // what a section whose data failed gets: icon size 90
  substitute.title = "Demo User";
  const Case cases[] = {{testing::cabinetModel<PCUserInfoModel>({{"title", "Demo User"}}), 90},
                        {substitute, 90},
                        {testing::cabinetModel<PCUserInfoModel>({{"title", "Demo User"}, {"iconSize", 64}}), 64}};
  for (const Case& entry : cases) {
    const auto cell = make(entry.model);
    layOut(cell);
    EXPECT_EQ(cell->iconImageView()->frame().size, (platform::CGSize{entry.side, entry.side}));
    // The picture is 0.38 of the side: 90 → 34.2 and 64 → 24.32. The 0.34 tolerance allows for
    // pixel rounding.
    EXPECT_NEAR(cell->iconImageView()->avatarImageView()->frame().size.width, entry.side * 0.38, 0.34);
  }
}

TEST_F(PCUserInfoCellTest, HotkeysAreReportedWithTheirCountBeforeTheHeader) {
  const auto withHotkeys = make({{"title", "U"}, {"widgets", Json::array({hotkey("A"), hotkey("B"), hotkey("C")})}});
  ASSERT_EQ(host->events.size(), 2u);
  EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetHotKeysWidget);
  EXPECT_EQ(host->events[0].parameters.at(Key::eventSubtype), "show");
  // The count is sent as the string "3", one for each hotkey in the model.
  EXPECT_EQ(host->events[0].parameters.at(Key::widgetCount), "3");
  EXPECT_EQ(host->events[1].event, AnalyticsEvent::personalCabinetUserInfoWidget);
  EXPECT_EQ(host->events[1].parameters.at(Key::widgetContent), "userInfo");
  EXPECT_EQ(withHotkeys->hotkeysStackView()->arrangedSubviews().size(), 3u);
  EXPECT_FALSE(withHotkeys->hotkeysStackView()->isHidden());

  // A fresh host, so the cell without hotkeys is checked on its own events.
  host = std::make_shared<testing::RecordingCabinetHost>();
  const auto without = make({{"title", "U"}});
  ASSERT_EQ(host->events.size(), 1u);
  EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetUserInfoWidget);
  EXPECT_TRUE(without->hotkeysStackView()->isHidden());
}

TEST_F(PCUserInfoCellTest, ThePhoneFollowsTheClick) {
  struct Case {
    Json model;
    std::shared_ptr<platform::UIColor> colour;
    bool chevronHidden;
    std::string value;
  };
  const Case cases[] = {
      {{{"value", "+7 000"}}, platform::UIColor::systemGray(), true, "Empty click"},
      {{{"value", "+7 000"}, {"click", {{"browserUrl", "https://a.test/phone"}}}},
       Palette::themeColor(),
       false,
       "https://a.test/phone"},
  };
  for (const Case& entry : cases) {
    host = std::make_shared<testing::RecordingCabinetHost>();
    const auto cell = make(entry.model);
    EXPECT_EQ(cell->phoneNumberLabel()->textColor(), entry.colour) << entry.model.dump();
    EXPECT_EQ(cell->disclosureIndicator()->isHidden(), entry.chevronHidden) << entry.model.dump();
    // The last event is the header's show event; its value is the click's link, or "Empty click"
    // without a click.
    EXPECT_EQ(host->events.back().parameters.at(Key::value), entry.value) << entry.model.dump();
  }
}

TEST_F(PCUserInfoCellTest, TapsOpenTheirClicksAndReportTheHeadersClick) {
  const auto cell = make({{"title", "U"},
                          {"iconClick", {{"browserUrl", "https://a.test/avatar"}}},
                          {"click", {{"deeplinkUrl", "app://phone"}}}});
  // Drops the construction calls so only the two taps are compared.
  host->calls.clear();
  cell->avatarTapped();
  cell->phoneNumberTapped();
  EXPECT_EQ(host->calls,
            (std::vector<std::string>{"openClick", "sendAnalyticsEvent", "openClick", "sendAnalyticsEvent"}));
  EXPECT_EQ(host->openedClicks[0]->browserUrl, "https://a.test/avatar");
  EXPECT_EQ(host->openedClicks[1]->deeplinkUrl, "app://phone");
  // The second-to-last event is the avatar tap's, because each tap sends exactly one event.
  const auto& avatarEvent = host->events[host->events.size() - 2].parameters;
  EXPECT_EQ(avatarEvent.at(Key::widgetName), "avatar");
  EXPECT_EQ(avatarEvent.at(Key::value), "app://phone") << "the header's click, not the avatar's";
  EXPECT_EQ(host->events.back().parameters.at(Key::widgetName), "phone");
}

TEST_F(PCUserInfoCellTest, TheLastHotkeyGoingHidesTheRowAndRemeasures) {
  const auto cell = make({{"title", "U"}, {"widgets", Json::array({hotkey("A"), hotkey("B")})}});
  const auto hotkeys = cell->hotkeyWidgets();
  host->heightRecalculations = 0;  // each hotkey asked once as it was made
  // Removing the first of two hotkeys leaves the row visible; only the second removal hides it.
  cell->removeWidget(hotkeys[0]);
  EXPECT_FALSE(cell->hotkeysStackView()->isHidden());
  cell->removeWidget(hotkeys[1]);
  EXPECT_TRUE(cell->hotkeysStackView()->isHidden());
  EXPECT_TRUE(hotkeys[1]->isHidden());
  // One recalculation for each of the two removals, counted from the reset above.
  EXPECT_EQ(host->heightRecalculations, 2);
}

TEST_F(PCUserInfoCellTest, ALoadShowsPlaceholdersThenTheMergedModelOrTheInlineOne) {
  server().answer("/profile", testing::FixtureAnswer::json(200, R"({"title": "Loaded User", "iconSize": 64})"));
  // The inline model has only a value, so the name and icon size must come from the answer.
  const auto loaded = make({{"value", "+7 000"}}, payloadLink("user"));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*loaded->iconSheemerView()));
  EXPECT_TRUE(loaded->mainStackView()->isHidden());
  clock.pumpUntil([&] { return host->heightRecalculations == 1; });
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*loaded->iconSheemerView()));
  EXPECT_FALSE(loaded->mainStackView()->isHidden());
  EXPECT_EQ(loaded->nameLabel()->text(), "Loaded User");
  // The inline value is kept, because the answer has no value of its own.
  EXPECT_EQ(loaded->phoneNumberLabel()->text(), "+7 000");
  layOut(loaded);
  // The icon size of 64 comes from the answer and overrides the default of 90.
  EXPECT_EQ(loaded->iconImageView()->frame().size.width, 64);

  // Later requests to `/profile` fail with a 500 answer, so this cell falls back to its inline
  // model.
  server().answer("/profile", testing::FixtureAnswer::text(500, "down"));
  const auto failed = make({{"title", "Inline User"}}, payloadLink("user"));
  // The host is not reset, so the count is cumulative: 2 means this cell's recalculation has also
  // happened.
  clock.pumpUntil([&] { return host->heightRecalculations == 2; });
  EXPECT_FALSE(failed->mainStackView()->isHidden());
  EXPECT_EQ(failed->nameLabel()->text(), "Inline User");
}

}  // namespace
}  // namespace morvik
