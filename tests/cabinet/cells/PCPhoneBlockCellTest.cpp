// The phone-number row against the profile and picture servers on loopback.
#include "cabinet/cells/PCPhoneBlockCell.h"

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

// Tests the phone block cell, built from a model that `phoneModel` fills field by field from JSON.
// A missing `value` removes the cell without a show event. An empty value keeps the cell but hides
// the number row. Whether a click is present decides the colour, the chevron and the value
// reported in the show event. Taps send the click event before opening the click, and the row's
// fitted height is 100 points. With a load link, a placeholder number under the skeleton waits for
// the `/profile` answer. A failed load keeps the section's own number.
PCPhoneBlockModel phoneModel(const Json& json) {
  // Built field by field: a decoded phone block always has a click.
  PCPhoneBlockModel model;
  if (json.contains("value")) model.value = json["value"].get<std::string>();
  if (json.contains("icon")) model.icon = json["icon"].get<std::string>();
  if (json.contains("click")) model.click = testing::cabinetModel<PCClickModel>(json["click"]);
  return model;
}

class PCPhoneBlockCellTest : public testing::CabinetWidgetTest {
protected:
  std::shared_ptr<PCPhoneBlockCell> make(const Json& model, std::optional<std::string> load = std::nullopt) {
    return platform::make<PCPhoneBlockCell>(std::move(load), phoneModel(model), host, service, "PhoneBlock");
  }
};

TEST_F(PCPhoneBlockCellTest, TheNumberDecidesRemovalShowAndWhatIsVisible) {
  struct Case {
    Json model;
    bool removed;
    bool rowHidden;
    bool chevronHidden;
    std::shared_ptr<platform::UIColor> colour;
    std::string eventValue;
  };
  // Shared by every case that has a click; with a click the event value is this link, and without
  // one it is "Empty click".
  const Json click{{"deeplinkUrl", "tel:+70000000000"}};
  const Case cases[] = {
      {{{"click", click}}, true, true, true, Palette::themeColor(), ""},
      {{{"value", ""}, {"click", click}}, false, true, true, Palette::themeColor(), "tel:+70000000000"},
      {{{"value", "+7 000"}}, false, false, true, platform::UIColor::systemGray(), "Empty click"},
      {{{"value", "+7 000"}, {"click", click}}, false, false, false, Palette::themeColor(), "tel:+70000000000"},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.model.dump());
    // A fresh host per case, so `removed` and `events` hold only this cell's calls.
    host = std::make_shared<testing::RecordingCabinetHost>();
    const auto cell = make(entry.model);
    // No load link is given, so no case should leave the skeleton on the number label.
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*cell->phoneNumberLabel()));
    EXPECT_EQ(cell->phoneAndArrowStackView()->isHidden(), entry.rowHidden);
    EXPECT_EQ(cell->disclosureIndicatorImageView()->isHidden(), entry.chevronHidden);
    EXPECT_EQ(cell->phoneNumberLabel()->textColor(), entry.colour);
    EXPECT_EQ(cell->disclosureIndicatorImageView()->tintColor(), entry.colour);
    // A removed cell sends no show event, so the event checks below are skipped.
    if (entry.removed) {
      EXPECT_EQ(host->removed, (std::vector<std::shared_ptr<platform::UIView>>{cell}));
      EXPECT_TRUE(host->events.empty()) << "no show event";
      continue;
    }
    EXPECT_TRUE(host->removed.empty());
    ASSERT_EQ(host->events.size(), 1u);
    EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetUserInfoWidget);
    const AnalyticsKeyedParameters& parameters = host->events[0].parameters;
    EXPECT_EQ(parameters.at(Key::eventSubtype), "show");
    EXPECT_EQ(parameters.at(Key::widgetContent), "phoneBlock");
    EXPECT_EQ(parameters.at(Key::widgetName), "phone");
    EXPECT_EQ(parameters.at(Key::value), entry.eventValue);
  }
}

TEST_F(PCPhoneBlockCellTest, ATapReportsTheClickBeforeOpeningIt) {
  const auto cell = make({{"value", "+7 000"}, {"click", {{"browserUrl", "https://a.test/phone"}}}});
  // Clears the calls recorded during construction, such as the show event, so only the tap's calls
  // are compared.
  host->calls.clear();
  cell->buttonTapped();
  EXPECT_EQ(host->calls, (std::vector<std::string>{"sendAnalyticsEvent", "openClick"}));
  EXPECT_EQ(host->events.back().parameters.at(Key::eventSubtype), "click");
  ASSERT_TRUE(host->openedClicks[0]);
  EXPECT_EQ(host->openedClicks[0]->browserUrl, "https://a.test/phone");
}

TEST_F(PCPhoneBlockCellTest, TheRowIsNeverLowerThanAHundredPoints) {
  for (const Json& model : {Json{{"value", "+7 000"}}, Json{{"value", ""}}}) {
    const auto cell = make(model);
    // The width is fixed at 375 as required and the height is fitted, so the result is the cell's
    // smallest height at that width.
    const auto size = cell->systemLayoutSizeFitting({375, 0}, platform::UILayoutPriority::required(),
                                                    platform::UILayoutPriority::fittingSizeLevel());
    // Both a shown number and a hidden number row come out at 100, so the height is a minimum and
    // not the content's own height.
    EXPECT_EQ(size.height, 100) << model.dump();
  }
}

TEST_F(PCPhoneBlockCellTest, ALoadShowsPlaceholdersOverTheStandInThenTheLoadedNumberAndIcon) {
  // This answer replaces the inline number and adds an icon and a click.
  server().answer(
      "/profile",
      testing::FixtureAnswer::json(
          200,
          Json{{"value", "+7 999 000-00-00"}, {"icon", iconLink()}, {"click", {{"deeplinkUrl", "tel:1"}}}}.dump()));
  const auto cell = make({{"value", "+7 000"}}, payloadLink("phone"));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*cell->phoneNumberLabel()));
  EXPECT_EQ(cell->phoneNumberLabel()->text(), PCPhoneBlockCell::kPlaceholderText);
  EXPECT_TRUE(host->events.empty()) << "nothing is shown before the answer";
  // The icon is the last thing to arrive, because its picture is fetched after the profile answer;
  // `runReady` then finishes any queued updates.
  clock.pumpUntil([&] { return cell->iconImageView()->image() != nullptr; });
  clock.runReady();

  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*cell->phoneNumberLabel()));
  EXPECT_EQ(cell->phoneNumberLabel()->text(), "+7 999 000-00-00");
  EXPECT_FALSE(cell->iconImageView()->isHidden());
  // The chevron shows because the loaded model brings a click that the inline model lacked.
  EXPECT_FALSE(cell->disclosureIndicatorImageView()->isHidden());
  EXPECT_EQ(host->events.size(), 1u);
}

TEST_F(PCPhoneBlockCellTest, AFailedLoadKeepsTheSectionsOwnNumber) {
  const auto cell = make({{"value", "+7 000"}}, payloadLink("no-such-payload"));
  // The show event is still sent after the failure, so its arrival marks the load as finished.
  clock.pumpUntil([&] { return !host->events.empty(); });
  EXPECT_EQ(cell->phoneNumberLabel()->text(), "+7 000");
  EXPECT_TRUE(host->removed.empty());
}

}  // namespace
}  // namespace morvik
