// Cabinet records encoded: under the keys they decode from, present fields
// only, and the widget envelope's own way with "load" and "data".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Json;
using testing::cabinetModel;

// Failure reports the raw text and returns a null Json, so the comparison that follows fails
// instead of crashing on a missing value.
Json parsed(const platform::Data& data) {
  const auto json = platform::JSONSerialization::jsonObject(data);
  EXPECT_TRUE(json) << data.stringView();
  return json ? json.value() : Json(nullptr);
}

// This overload takes the expected JSON written as string literals.
Json parsed(std::string_view text) { return parsed(platform::Data::fromString(text)); }

// The JSON a record encodes to, through the JSON encoder and back to the value model.
template <typename Record>
Json encoded(const Record& record) {
  // If encoding fails, the encoder's debug description is reported and a null Json is returned.
  const auto data = platform::JSONEncoder().encode(record);
  EXPECT_TRUE(data) << data.error().debugDescription;
  return data ? parsed(data.value()) : Json(nullptr);
}

// Every key of every record, each widget with a load: decoded and encoded
// again, it is the same JSON.
constexpr const char* kEveryKeyDocument = R"({
  "sections": [
    {"type": "UserInfo", "load": "https://a.test/user", "data": {
      "title": "Demo User", "badge": "new", "icon": "https://a.test/avatar.png", "iconSize": 64.5,
      "iconClick": {"nativeUrl": "https://a.test/avatar.json"}, "initials": "DU", "value": "demo@a.test",
      "click": {"browserUrl": "https://a.test/profile"},
      "widgets": [{"type": "Hotkey", "load": "", "data": {
        "title": "Documents", "icon": "https://a.test/documents.png",
        "click": {"deeplinkUrl": "app://documents", "browserUrl": "https://a.test/documents"}}}]}},
    {"type": "NoScrollSection", "load": "https://a.test/row", "data": {
      "title": "Offers", "divider": "line",
      "widgets": [{"type": "InfoCard", "load": "https://a.test/card", "data": {
        "title": "Cashback", "titleIcon": "https://a.test/coin.png", "description": "Pending",
        "logos": ["https://a.test/one.png", "https://a.test/two.png"], "value": "1 200", "currency": "RUB",
        "click": {"nativeUrl": "https://a.test/page.json",
                  "sso": {"webLink": "https://partner.test", "openIn": "webview", "clientId": "partner",
                          "partnerColor": "#21A038"},
                  "deeplinkUrl": "app://offers", "browserUrl": "https://a.test/offers"},
        "widgetName": "cashback"}}]}},
    {"type": "PhoneBlock", "load": "https://a.test/phone", "data": {
      "value": "+7 000", "icon": "https://a.test/phone.png", "click": {"deeplinkUrl": "tel:+7000"}}},
    {"type": "ListSection", "load": "https://a.test/list", "data": {
      "title": "Settings", "icon": "https://a.test/settings.png",
      "widgets": [{"type": "ItemDataButton", "load": "https://a.test/item", "data": {
        "title": "Personal data", "icon": "https://a.test/person.png",
        "click": {"browserUrl": "https://a.test/personal"}}}]}}
  ],
  "property": {"partnerName": "Stand partner", "isShowErrorOnMain": true}
})";

class CabinetEncodingTest : public testing::SdkTest {};

TEST_F(CabinetEncodingTest, EveryFieldIsWrittenUnderTheKeyItIsReadFrom) {
  // Encoded and expected are compared as parsed values, so differences in whitespace between the
  // two texts do not matter.
  const Json document = parsed(kEveryKeyDocument);
  EXPECT_EQ(encoded(cabinetModel<PersonalCabinetModel>(document)), document);

  // The list section's nested widgets, wrapped under "widgets", must round-trip the same way as a
  // standalone list answer.
  const Json answer = {{"widgets", document["sections"][3]["data"]["widgets"]}};
  EXPECT_EQ(encoded(cabinetModel<PCListSectionResponse>(answer)), answer);
}

// Each record is built without values; fields that hold no value must be left out of the encoding
// entirely, not written as null.
TEST_F(CabinetEncodingTest, AbsentFieldsAreLeftOut) {
  struct Case {
    const char* record;
    Json json;
    Json expected;
  };
  const Case cases[] = {
      {"sso", encoded(PCSsoModel{}), Json::object()},
      {"click", encoded(PCClickModel{}), Json::object()},
      {"no-scroll section", encoded(PCNoScrollSectionModel{}), Json::object()},
      {"hotkey", encoded(PCHotkeyModel{}), Json::object()},
      // Built without values, a user header has its default icon size.
      {"user header", encoded(PCUserInfoModel{}), Json{{"iconSize", 90.0}}},
      {"info card", encoded(PCInfoCardModel{}), Json::object()},
      {"phone block", encoded(PCPhoneBlockModel{}), Json::object()},
      {"item button", encoded(PCItemDataButtonModel{}), Json::object()},
      {"list section", encoded(PCListSectionModel{}), Json::object()},
      {"document", encoded(PersonalCabinetModel{}), Json{{"sections", Json::array()}}},
      {"list answer", encoded(PCListSectionResponse{}), Json{{"widgets", Json::array()}}},
  };
  for (const Case& entry : cases) EXPECT_EQ(entry.json, entry.expected) << entry.record;
}

// This builds a widget envelope directly; the payload defaults to absent.
PCUniversalWidgetModel widget(PCWidgetType type, std::optional<std::string> load,
                              std::optional<PCWidgetDataType> data = std::nullopt) {
  PCUniversalWidgetModel widget;
  widget.type = type;
  widget.load = std::move(load);
  widget.data = std::move(data);
  return widget;
}

TEST_F(CabinetEncodingTest, WidgetWritesItsLoadAlwaysAndItsPayloadBareWhenPresent) {
  PCHotkeyModel hotkey;
  hotkey.title = "A";
  hotkey.click = PCClickModel();
  hotkey.click->browserUrl = "https://a.test/a";
  PCItemDataButtonModel row;
  row.title = "Row";
  PCListSectionModel list;
  // The nested row has no load, so it must be written as "load": null inside the list payload.
  list.widgets = PCWidgetList{widget(PCWidgetType::itemDataButton, std::nullopt, row)};
  struct Case {
    const char* name;
    PCUniversalWidgetModel widget;
    const char* expected;
  };
  const Case cases[] = {
      {"no load and no payload", widget(PCWidgetType::hotkey, std::nullopt), R"({"type": "Hotkey", "load": null})"},
      {"an empty load", widget(PCWidgetType::hotkey, ""), R"({"type": "Hotkey", "load": ""})"},
      {"a payload, bare", widget(PCWidgetType::hotkey, "https://a.test/hotkey", hotkey),
       R"({"type": "Hotkey", "load": "https://a.test/hotkey",
           "data": {"title": "A", "click": {"browserUrl": "https://a.test/a"}}})"},
      {"an empty payload is still written", widget(PCWidgetType::phoneBlock, std::nullopt, PCPhoneBlockModel()),
       R"({"type": "PhoneBlock", "load": null, "data": {}})"},
      {"nested widgets the same way", widget(PCWidgetType::listSection, std::nullopt, list),
       R"({"type": "ListSection", "load": null,
           "data": {"widgets": [{"type": "ItemDataButton", "load": null, "data": {"title": "Row"}}]}})"},
  };
  // The expected text is parsed too, so both sides compare as JSON values.
  for (const Case& entry : cases) EXPECT_EQ(encoded(entry.widget), parsed(entry.expected)) << entry.name;
}

}  // namespace
}  // namespace morvik
