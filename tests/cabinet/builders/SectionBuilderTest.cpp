// Top-level cabinet sections becoming their cells.
#include "cabinet/builders/SectionBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "cabinet/cells/PCListSectionCell.h"
#include "cabinet/cells/PCNoScrollSectionCell.h"
#include "cabinet/cells/PCPhoneBlockCell.h"
#include "cabinet/cells/PCUserInfoCell.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/RecordingCabinetHost.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Json;

// The recording host is handed to every built cell; it keeps the analytics events they send, which
// the tests read back.
class SectionBuilderTest : public testing::SdkTest {
protected:
  std::shared_ptr<testing::RecordingCabinetHost> host = std::make_shared<testing::RecordingCabinetHost>();
};

// A hotkey widget with only a title; an empty title leaves it with nothing to show.
Json hotkey(const char* title) { return {{"type", "Hotkey"}, {"data", {{"title", title}}}}; }

TEST_F(SectionBuilderTest, EachSectionGetsItsCellOrNone) {
  struct Case {
    Json section;
    const std::type_info* cell;  // nullptr: no cell
  };
  const Json phone{{"value", "+7 000"}, {"click", {{"deeplinkUrl", "tel:1"}}}};
  // Traced outcomes: a no-scroll row needs a non-empty widget even when it has a load link; a user
  // block is built from initials or a load link, even an empty one, but not from a badge alone; a
  // phone block from a value or a link, not an empty value; a list with no widgets only with a
  // link. Widget types that are not sections get no cell here.
  const Case cases[] = {
      {{{"type", "NoScrollSection"}, {"data", {{"widgets", Json::array({hotkey(""), hotkey("A")})}}}},
       &typeid(PCNoScrollSectionCell)},
      {{{"type", "NoScrollSection"}, {"load", "https://a.test/s"}, {"data", {{"widgets", Json::array({hotkey("")})}}}},
       nullptr},
      {{{"type", "UserInfo"}, {"data", {{"initials", "DU"}}}}, &typeid(PCUserInfoCell)},
      {{{"type", "UserInfo"}, {"data", {{"badge", "https://a.test/b.png"}}}}, nullptr},
      {{{"type", "UserInfo"}, {"load", ""}}, &typeid(PCUserInfoCell)},
      {{{"type", "PhoneBlock"}, {"data", phone}}, &typeid(PCPhoneBlockCell)},
      {{{"type", "PhoneBlock"}, {"data", {{"value", ""}, {"click", {{"deeplinkUrl", "tel:1"}}}}}}, nullptr},
      {{{"type", "PhoneBlock"}, {"load", "https://a.test/p"}}, &typeid(PCPhoneBlockCell)},
      {{{"type", "ListSection"}, {"data", {{"widgets", Json::array()}}}}, nullptr},
      {{{"type", "ListSection"}, {"load", "https://a.test/l"}, {"data", {{"widgets", Json::array()}}}},
       &typeid(PCListSectionCell)},
      {hotkey("A"), nullptr},
      {{{"type", "InfoCard"}, {"data", {{"title", "Card"}}}}, nullptr},
      {{{"type", "ItemDataButton"}, {"data", {{"title", "Row"}}}}, nullptr},
      {{{"type", "Hotkey"}}, nullptr},
  };
  for (const Case& entry : cases) {
    const auto cell = buildSectionCell(testing::cabinetModel<PCUniversalWidgetModel>(entry.section), host);
    if (!entry.cell) {
      EXPECT_EQ(cell, nullptr) << entry.section.dump();
      continue;
    }
    ASSERT_NE(cell, nullptr) << entry.section.dump();
    // typeid of a reference to a polymorphic object yields its dynamic type, whereas typeid of the
    // pointer would name the shared_ptr type.
    const platform::UITableViewCell& built = *cell;
    EXPECT_EQ(typeid(built), *entry.cell) << entry.section.dump();
    // Each cell's reuse identifier is its section's type string, such as "PhoneBlock".
    EXPECT_EQ(cell->reuseIdentifier(), entry.section["type"].get<std::string>());
  }
}

TEST_F(SectionBuilderTest, AListThatLoadsStartsWithoutRowsAndANoScrollRowWithItsViews) {
  const auto list = std::dynamic_pointer_cast<PCListSectionCell>(buildSectionCell(
      testing::cabinetModel<PCUniversalWidgetModel>(
          {{"type", "ListSection"}, {"load", "https://a.test/l"}, {"data", {{"widgets", Json::array()}}}}),
      host));
  ASSERT_NE(list, nullptr);
  // A list built from a load link holds no rows at first, even though it gets a cell.
  EXPECT_TRUE(list->widgets().empty());

  const auto row = std::dynamic_pointer_cast<PCNoScrollSectionCell>(buildSectionCell(
      testing::cabinetModel<PCUniversalWidgetModel>(
          {{"type", "NoScrollSection"}, {"data", {{"widgets", Json::array({hotkey("A"), hotkey(""), hotkey("C")})}}}}),
      host));
  ASSERT_NE(row, nullptr);
  // Of the hotkeys "A", "" and "C", only the two with titles become views.
  EXPECT_EQ(row->widgets().size(), 2u);
}

// A no-scroll row shows its first four views; a widget after them is never
// shown, so it is not made: it reports no "show" and loads nothing.
TEST_F(SectionBuilderTest, ANoScrollRowMakesAndReportsOnlyTheWidgetsItShows) {
  // The list holds seven cards: six named ones, with an empty card after "second".
  Json cards = Json::array();
  for (const char* name : {"first", "second", "third", "fourth", "fifth", "sixth"}) {
    cards.push_back({{"type", "InfoCard"}, {"data", {{"title", name}, {"widgetName", name}}}});
    // An empty card gives no view and takes no place in the row.
    if (std::string_view(name) == "second") cards.push_back({{"type", "InfoCard"}, {"data", {{"title", ""}}}});
  }
  const auto row = std::dynamic_pointer_cast<PCNoScrollSectionCell>(buildSectionCell(
      testing::cabinetModel<PCUniversalWidgetModel>({{"type", "NoScrollSection"}, {"data", {{"widgets", cards}}}}),
      host));
  ASSERT_NE(row, nullptr);

  // Only kShownWidgets views are placed, though six cards have content.
  EXPECT_EQ(row->stackView()->arrangedSubviews().size(), PCNoScrollSectionCell::kShownWidgets);
  std::vector<std::string> shown;
  // Every recorded event must be a "show" report, and its widget names, in order, must be the
  // first four cards, with the empty card skipped and the fifth and sixth never reported.
  for (const auto& event : host->events) {
    EXPECT_EQ(event.parameters.at(AnalyticsEventParamKey::eventSubtype), "show");
    // Parameter values are optional, so an unnamed widget would be recorded here as an empty
    // string.
    shown.push_back(event.parameters.at(AnalyticsEventParamKey::widgetName).value_or(""));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

}  // namespace
}  // namespace morvik
