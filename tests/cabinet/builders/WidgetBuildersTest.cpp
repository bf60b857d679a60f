// Nested cabinet widgets becoming widget views.
#include "cabinet/builders/WidgetBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "cabinet/widgets/PCInfoCardButton.h"
#include "cabinet/widgets/PCItemDataButton.h"
#include "composition/CompositionRoot.h"
#include "core/appearance/Palette.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/RecordingCabinetHost.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Json;

// The host serves as both listener arguments of the builders, so it records whatever they send or
// remove.
class WidgetBuildersTest : public testing::SdkTest {
protected:
  // Parses a JSON array through the no-scroll section model, so widget lists are read just as a
  // section reads them.
  static std::optional<PCWidgetList> widgets(const Json& list) {
    return testing::cabinetModel<PCNoScrollSectionModel>(Json{{"widgets", list}}).widgets;
  }

  std::shared_ptr<testing::RecordingCabinetHost> host = std::make_shared<testing::RecordingCabinetHost>();
};

// The same one-title hotkey helper as in the section tests.
Json hotkey(const char* title) { return {{"type", "Hotkey"}, {"data", {{"title", title}}}}; }

TEST_F(WidgetBuildersTest, HotkeysAreNumberedByTheirPlaceInTheList) {
  // Five hotkeys, the second of which has an empty title.
  const auto buttons =
      buildHotkeyButtons(widgets(Json::array({hotkey("A"), hotkey(""), hotkey("C"), hotkey("D"), hotkey("E")})), host,
                         host, &CompositionRoot::makeNetworkService);
  std::vector<std::pair<int, int>> numbers;
  for (const auto& button : buttons) numbers.emplace_back(button->countNumber(), button->totalNumber());
  // The empty hotkey makes no button, yet the others keep the number of their place in the full
  // list and the total counts all five: 1, 3, 4 and 5 of 5.
  EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 5}, {3, 5}, {4, 5}, {5, 5}}));
  EXPECT_TRUE(host->removed.empty()) << "the empty hotkey was never built";
}

TEST_F(WidgetBuildersTest, EachKindGivesItsViewAndEmptyOrSectionWidgetsNone) {
  struct Case {
    Json widget;
    const std::type_info* view;  // nullptr: no view
  };
  // Traced outcomes: a hotkey with a title, or with an empty load string and an empty title, gives
  // a button, but one with a load link and no data gives none. An item row is built from a title
  // or a load link but not from empty data. An info card is built from a description but not from
  // a value alone. Section types give no view when nested.
  const Case cases[] = {
      {hotkey("A"), &typeid(PCHotkeyButton)},
      {{{"type", "Hotkey"}, {"load", ""}, {"data", {{"title", ""}}}}, &typeid(PCHotkeyButton)},
      {{{"type", "Hotkey"}, {"load", "https://a.test/w"}}, nullptr},
      {{{"type", "ItemDataButton"}, {"data", {{"title", "Row"}}}}, &typeid(PCItemDataButton)},
      {{{"type", "ItemDataButton"}, {"data", Json::object()}}, nullptr},
      {{{"type", "ItemDataButton"}, {"load", "https://a.test/w"}}, &typeid(PCItemDataButton)},
      {{{"type", "InfoCard"}, {"data", {{"description", "Text"}}}}, &typeid(PCInfoCardButton)},
      {{{"type", "InfoCard"}, {"data", {{"value", "100"}}}}, nullptr},
      {{{"type", "PhoneBlock"}, {"data", {{"value", "+7 1"}, {"click", {{"deeplinkUrl", "tel:1"}}}}}}, nullptr},
      {{{"type", "UserInfo"}, {"load", "https://a.test/w"}, {"data", {{"title", "U"}}}}, nullptr},
      {{{"type", "ListSection"}, {"data", {{"widgets", Json::array({hotkey("A")})}}}}, nullptr},
      {{{"type", "NoScrollSection"}, {"data", {{"widgets", Json::array({hotkey("A")})}}}}, nullptr},
  };
  for (const Case& entry : cases) {
    const auto views =
        buildWidgetViews(widgets(Json::array({entry.widget})), host, host, &CompositionRoot::makeNetworkService);
    if (!entry.view) {
      EXPECT_TRUE(views.empty()) << entry.widget.dump();
      continue;
    }
    ASSERT_EQ(views.size(), 1u) << entry.widget.dump();
    const platform::UIView& view = *views[0];
    EXPECT_EQ(typeid(view), *entry.view) << entry.widget.dump();
  }
  // A missing widget list gives no views.
  EXPECT_TRUE(buildWidgetViews(std::nullopt, host, host, &CompositionRoot::makeNetworkService).empty());
}

TEST_F(WidgetBuildersTest, AWidgetOutsideAListIsCountedInNone) {
  const auto widget = testing::cabinetModel<PCUniversalWidgetModel>(hotkey("A"));
  // Index 2 with no list gives countNumber 3, the index plus one, and totalNumber 0.
  const auto button = std::dynamic_pointer_cast<PCHotkeyButton>(
      buildWidgetView(2, widget, host, std::nullopt, host, &CompositionRoot::makeNetworkService));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->countNumber(), 3);
  EXPECT_EQ(button->totalNumber(), 0);
}

TEST_F(WidgetBuildersTest, TheChevronIsABoldTemplateInTheThemeColour) {
  const auto chevron = makeChevronSymbolImageView();
  ASSERT_NE(chevron->image(), nullptr);
  EXPECT_EQ(chevron->image()->renderingMode(), platform::UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(chevron->tintColor(), Palette::themeColor());
  // False means the chevron's size and place come from Auto Layout constraints, not from its
  // autoresizing mask.
  EXPECT_FALSE(chevron->translatesAutoresizingMaskIntoConstraints());
}

}  // namespace
}  // namespace morvik
