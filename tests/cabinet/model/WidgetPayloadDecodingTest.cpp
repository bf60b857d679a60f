// How a widget envelope treats a bad "data" per type, and the click and
// single-sign-on validation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "cabinet/model/PCUniversalWidgetModel.h"
#include "tests/cabinet/support/CabinetFixtures.h"

namespace morvik {
namespace {

using platform::Json;
using testing::decodeCabinetJson;

// variant_npos serves as the marker for a missing payload, since index() of a variant that holds a
// value never returns it.
constexpr std::size_t kAbsent = std::variant_npos;

// The case index of the payload, kAbsent when there is none.
std::size_t payloadCase(const Json& element) {
  // The element itself must always decode; only its payload may be dropped or replaced.
  auto decoded = decodeCabinetJson<PCUniversalWidgetModel>(element);
  EXPECT_TRUE(decoded) << element.dump();
  if (!decoded || !decoded.value().data) return kAbsent;
  return decoded.value().data->index();
}

// NoScrollSection and Hotkey lose their payload on bad data, while every other type keeps an empty
// record of its own case, at indices 2 to 6.
TEST(WidgetPayloadDecodingTest, BadDataIsAbsentOrTheTypesEmptyRecord) {
  struct Case {
    const char* type;
    std::size_t onFailure;
  };
  const Case cases[] = {
      {"NoScrollSection", kAbsent}, {"Hotkey", kAbsent}, {"UserInfo", 2}, {"InfoCard", 3}, {"PhoneBlock", 4},
      {"ItemDataButton", 5},        {"ListSection", 6}};
  // Missing, null, not an object, a wrongly typed field, a failing click, a
  // nested list with an unknown type: each fails the record.
  const std::optional<Json> badData[] = {
      std::nullopt,
      Json(nullptr),
      Json("text"),
      Json{{"title", 5}, {"value", 5}, {"click", {{"browserUrl", "https://a.test"}}}},
      Json{{"title", "T"}, {"value", "V"}, {"click", Json::object()}},
      Json{{"title", "T"},
           {"value", "V"},
           {"click", {{"browserUrl", "https://a.test"}}},
           {"widgets", Json::array({{{"type", "Banner"}}})}},
  };
  for (const Case& entry : cases) {
    for (const std::optional<Json>& data : badData) {
      Json element{{"type", entry.type}};
      // For the std::nullopt case, the "data" key is left out entirely.
      if (data) element["data"] = *data;
      // A nested list or click fails only the records that read it.
      const std::string type = entry.type;
      // These flags mirror which payloads read a nested widget list and which read a click.
      const bool readsWidgets = type == "NoScrollSection" || type == "UserInfo" || type == "ListSection";
      const bool readsClick = type != "NoScrollSection" && type != "ListSection";
      // Bad data that is bad only in a field the type does not read would decode fine, so such
      // combinations are skipped.
      if (data && data->contains("widgets") && !readsWidgets) continue;
      if (data && data->contains("click") && (*data)["click"].empty() && !readsClick) continue;
      // A wrongly typed title fails every type, because each of them reads a title.
      EXPECT_EQ(payloadCase(element), entry.onFailure) << element.dump();
    }
  }
}

// An element fails when it is not an object, has no type, has a null or numeric type, uses a
// lower-case name, or names an unknown type even with valid data.
TEST(WidgetPayloadDecodingTest, ElementFailsOnlyForItsTypeOrShape) {
  for (const Json& element : {Json("Hotkey"), Json::object(), Json{{"type", nullptr}}, Json{{"type", 3}},
                              Json{{"type", "hotkey"}}, Json{{"type", "Banner"}, {"data", {{"title", "A"}}}}}) {
    EXPECT_FALSE(decodeCabinetJson<PCUniversalWidgetModel>(element)) << element.dump();
  }
}

TEST(WidgetPayloadDecodingTest, ClickAndSingleSignOnValidation) {
  struct Case {
    Json click;
    std::optional<std::string> failure;  // the validation text, or "decoder" for the decoder's own
  };
  // The expected validation texts come from each model's own allFieldsAreEmpty error, not from
  // literal strings.
  const std::string clickEmpty = validationFailureText(PCClickModel::PCClickModelError::allFieldsAreEmpty);
  const std::string ssoEmpty = validationFailureText(PCSsoModel::PCSsoModelError::allFieldsAreEmpty);
  const Case cases[] = {
      {Json::object(), clickEmpty},
      {Json{{"nativeUrl", ""}}, clickEmpty},
      {Json{{"nativeUrl", ""}, {"deeplinkUrl", ""}, {"browserUrl", nullptr}}, clickEmpty},
      {Json{{"nativeUrl", "https://a.test/page.json"}}, std::nullopt},
      {Json{{"deeplinkUrl", "app://x"}}, std::nullopt},
      {Json{{"browserUrl", "https://a.test"}}, std::nullopt},
      {Json{{"sso", {{"webLink", "https://partner.test"}}}}, std::nullopt},
      {Json{{"sso", {{"partnerColor", "#fff"}}}}, std::nullopt},
      {Json{{"sso", Json::object()}, {"nativeUrl", "https://a.test/page.json"}}, ssoEmpty},
      {Json{{"sso", {{"webLink", ""}, {"clientId", ""}}}}, ssoEmpty},
      {Json{{"nativeUrl", 5}, {"browserUrl", "https://a.test"}}, "decoder"},
      {Json{{"sso", {{"webLink", true}}}}, "decoder"},
      {Json("https://a.test"), "decoder"},
  };
  for (const Case& entry : cases) {
    auto decoded = decodeCabinetJson<PCClickModel>(entry.click);
    if (!entry.failure) {
      EXPECT_TRUE(decoded) << entry.click.dump();
      continue;
    }
    ASSERT_FALSE(decoded) << entry.click.dump();
    if (*entry.failure == "decoder") {
      EXPECT_NE(decoded.error().debugDescription, clickEmpty) << entry.click.dump();
      EXPECT_NE(decoded.error().debugDescription, ssoEmpty) << entry.click.dump();
    } else {
      EXPECT_EQ(decoded.error().debugDescription, *entry.failure) << entry.click.dump();
    }
  }
}

TEST(WidgetPayloadDecodingTest, RecordKeysAreExact) {
  auto row =
      decodeCabinetJson<PCItemDataButtonModel>(Json{{"title", "Row"}, {"iconUrlString", "https://a.test/i.png"}});
  ASSERT_TRUE(row);
  // "iconUrlString" is the field's name, not its JSON key ("icon"), so it is ignored and the field
  // stays absent.
  EXPECT_EQ(row.value().iconUrlString, std::nullopt);
  auto user = decodeCabinetJson<PCUserInfoModel>(Json{{"title", "U"}});
  ASSERT_TRUE(user);
  // The default of 90 applies only to a header built without values, never to a decoded one.
  EXPECT_EQ(user.value().iconSize, std::nullopt) << "a decoded header keeps the icon size as sent";
}

}  // namespace
}  // namespace morvik
