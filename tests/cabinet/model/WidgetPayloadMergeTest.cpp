// When a payload counts as empty, and how a loaded payload folds into the
// one a widget has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cabinet/model/PCUniversalWidgetModel.h"
#include "tests/cabinet/support/CabinetFixtures.h"

namespace morvik {
namespace {

using platform::Json;
using testing::decodeCabinetJson;

template <typename Record>
Record decoded(const Json& json) {
  // On failure, the error is reported and a record built without values is returned, so the test
  // can go on.
  auto record = decodeCabinetJson<Record>(json);
  EXPECT_TRUE(record) << json.dump();
  return record ? record.value() : Record{};
}

template <typename Record>
bool emptyFromJson(const Json& json) {
  auto decoded = decodeCabinetJson<Record>(json);
  EXPECT_TRUE(decoded) << json.dump();
  // A decode failure counts as not empty; the EXPECT_TRUE above still flags it, so an EXPECT_FALSE
  // cannot pass through a failed decode.
  return decoded && decoded.value().isEmpty();
}

TEST(WidgetPayloadMergeTest, Emptiness) {
  // This one-widget hotkey element serves as non-empty nested content.
  const Json hotkey = {{"type", "Hotkey"}, {"data", {{"title", "A"}}}};
  EXPECT_TRUE(emptyFromJson<PCHotkeyModel>(Json::object()));
  // An empty title counts as no title, and an icon alone does not make a hotkey non-empty.
  EXPECT_TRUE(emptyFromJson<PCHotkeyModel>({{"title", ""}, {"icon", "https://a.test/i.png"}}));
  EXPECT_FALSE(emptyFromJson<PCHotkeyModel>({{"title", "A"}}));

  // A badge, icon size or click does not count as content; an empty widgets array counts as empty,
  // while one widget is enough.
  EXPECT_TRUE(emptyFromJson<PCUserInfoModel>({{"badge", "https://a.test/b.png"}, {"iconSize", 40}}));
  EXPECT_TRUE(emptyFromJson<PCUserInfoModel>({{"title", ""}, {"click", {{"browserUrl", "https://a.test"}}}}));
  EXPECT_TRUE(emptyFromJson<PCUserInfoModel>({{"widgets", Json::array()}}));
  EXPECT_FALSE(emptyFromJson<PCUserInfoModel>({{"widgets", Json::array({hotkey})}}));
  for (const char* key : {"title", "icon", "initials", "value"}) {
    EXPECT_FALSE(emptyFromJson<PCUserInfoModel>({{key, "x"}})) << key;
  }

  // A value and currency alone leave a card empty; a description or title alone makes it
  // non-empty.
  EXPECT_TRUE(emptyFromJson<PCInfoCardModel>({{"value", "100"}, {"currency", "RUB"}}));
  EXPECT_FALSE(emptyFromJson<PCInfoCardModel>({{"description", "d"}}));
  EXPECT_FALSE(emptyFromJson<PCInfoCardModel>({{"title", "t"}}));

  EXPECT_TRUE(PCPhoneBlockModel{}.isEmpty());
  EXPECT_FALSE(emptyFromJson<PCPhoneBlockModel>({{"value", "+7"}, {"click", {{"deeplinkUrl", "tel:+7"}}}}));
  // For a list section, a title with no rows is empty, while a single row makes it non-empty.
  EXPECT_TRUE(emptyFromJson<PCItemDataButtonModel>({{"icon", "https://a.test/i.png"}}));
  EXPECT_FALSE(emptyFromJson<PCItemDataButtonModel>({{"title", "Row"}}));
  EXPECT_TRUE(emptyFromJson<PCListSectionModel>({{"title", "List"}, {"widgets", Json::array()}}));
  EXPECT_FALSE(emptyFromJson<PCListSectionModel>({{"widgets", Json::array({hotkey})}}));
}

TEST(WidgetPayloadMergeTest, PresentFieldsReplaceAbsentOnesKeep) {
  PCHotkeyModel hotkey = decoded<PCHotkeyModel>(
      {{"title", "Cards"}, {"icon", "https://a.test/cards.png"}, {"click", {{"browserUrl", "https://a.test"}}}});
  // The empty title is present, so it replaces "Cards"; the absent icon is kept, and the hotkey
  // now counts as empty.
  hotkey.update(decoded<PCHotkeyModel>({{"title", ""}}));
  EXPECT_EQ(hotkey.title, "");
  EXPECT_EQ(hotkey.icon, "https://a.test/cards.png");
  EXPECT_TRUE(hotkey.isEmpty());
  // Folding in nothing changes no field.
  hotkey.update(std::nullopt);
  EXPECT_EQ(hotkey.icon, "https://a.test/cards.png");
  // A click replaces the whole click.
  hotkey.update(decoded<PCHotkeyModel>({{"click", {{"nativeUrl", "https://a.test/page.json"}}}}));
  // The earlier browserUrl is gone because the new click took the whole click's place.
  EXPECT_EQ(hotkey.click->nativeUrl, "https://a.test/page.json");
  EXPECT_EQ(hotkey.click->browserUrl, std::nullopt);

  PCUserInfoModel user;
  user.update(decoded<PCUserInfoModel>({{"title", "User"}, {"widgets", Json::array()}}));
  // The update carried no icon size, so the 90 from construction stays; the present empty widgets
  // array replaces the absent one.
  EXPECT_EQ(user.iconSize, 90.0);
  EXPECT_EQ(user.title, "User");
  ASSERT_TRUE(user.widgets);
  EXPECT_TRUE(user.widgets->empty());
  // The present 48 replaces 90, while the absent title keeps "User".
  user.update(decoded<PCUserInfoModel>({{"iconSize", 48}}));
  EXPECT_EQ(user.iconSize, 48.0);
  EXPECT_EQ(user.title, "User");

  PCInfoCardModel card = decoded<PCInfoCardModel>({{"title", "Card"}, {"logos", {"https://a.test/l.png"}}});
  // A present empty logos array replaces the earlier list, and the widget name is added.
  card.update(decoded<PCInfoCardModel>({{"logos", Json::array()}, {"widgetName", "offers"}}));
  EXPECT_EQ(card.title, "Card");
  EXPECT_TRUE(card.logos->empty());
  EXPECT_EQ(card.widgetName, "offers");

  PCPhoneBlockModel phone = decoded<PCPhoneBlockModel>({{"value", "+7 1"}, {"click", {{"deeplinkUrl", "tel:1"}}}});
  phone.update(decoded<PCPhoneBlockModel>({{"value", "+7 2"}, {"click", {{"deeplinkUrl", "tel:2"}}}}));
  EXPECT_EQ(phone.value, "+7 2");
  EXPECT_EQ(phone.click->deeplinkUrl, "tel:2");

  PCItemDataButtonModel row = decoded<PCItemDataButtonModel>({{"title", "Row"}, {"icon", "https://a.test/r.png"}});
  // The JSON key "icon" fills iconUrlString, and a present empty string replaces the earlier
  // address.
  row.update(decoded<PCItemDataButtonModel>({{"icon", ""}}));
  EXPECT_EQ(row.title, "Row");
  EXPECT_EQ(row.iconUrlString, "");
}

}  // namespace
}  // namespace morvik
