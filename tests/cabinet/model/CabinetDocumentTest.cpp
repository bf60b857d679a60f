// The cabinet document as the network layer decodes it: which faults fail the
// whole document and which are absorbed by the section they are in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "cabinet/model/PersonalCabinetModel.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using testing::cabinetFixture;

// The partner's look decodes with the SDK's default colours and texts.
class CabinetDocumentTest : public testing::SdkTest {};

// Returns the decoder's result unchanged, so tests can check both success and failure, and read
// the error text on failure.
platform::Result<PersonalCabinetModel, platform::DecodingError> decodeFixture(const std::string& name) {
  return platform::JSONDecoder().decode<PersonalCabinetModel>(cabinetFixture(name));
}

TEST_F(CabinetDocumentTest, GoodDocumentDecodesEverySectionWithItsPayloadAndTheLook) {
  auto decoded = decodeFixture("good");
  ASSERT_TRUE(decoded) << decoded.error().description();
  const PersonalCabinetModel& model = decoded.value();
  // The good fixture's six sections are, in order: user header, no-scroll row, info card, phone
  // block, list section, and a hotkey that carries a load link.
  ASSERT_EQ(model.sections.size(), 6u);
  // A section's data is an optional variant; std::get throws if the section holds another kind of
  // payload, which fails the test.
  const auto& user = std::get<PCUserInfoModel>(*model.sections[0].data);
  EXPECT_EQ(user.title, "Demo User");
  EXPECT_EQ(user.iconSize, 64.0);
  ASSERT_TRUE(user.widgets);
  ASSERT_EQ(user.widgets->size(), 2u);
  // The second nested widget of the user header is a hotkey.
  EXPECT_EQ(std::get<PCHotkeyModel>(*(*user.widgets)[1].data).title, "Security");
  EXPECT_EQ(std::get<PCNoScrollSectionModel>(*model.sections[1].data).widgets->size(), 3u);
  const auto& card = std::get<PCInfoCardModel>(*model.sections[2].data);
  EXPECT_EQ(card.click->sso->webLink, "https://cabinet.stand.test/pages/partner");
  EXPECT_EQ(card.logos->size(), 1u);
  EXPECT_EQ(std::get<PCPhoneBlockModel>(*model.sections[3].data).click->deeplinkUrl, "tel:+70000000000");
  const auto& list = std::get<PCListSectionModel>(*model.sections[4].data);
  EXPECT_EQ(list.iconUrlString, "https://cabinet.stand.test/settings.png");
  EXPECT_EQ(std::get<PCItemDataButtonModel>(*(*list.widgets)[0].data).iconUrlString,
            "https://cabinet.stand.test/person.png");
  // The last section keeps its type and load link for a later payload load.
  EXPECT_EQ(model.sections[5].type, PCWidgetType::hotkey);
  EXPECT_EQ(model.sections[5].load, "https://cabinet.stand.test/payloads/hotkey");
  ASSERT_TRUE(model.property);
  EXPECT_EQ(model.property->appName(), "Stand partner");
}

// Each fixture has one fault at the document or section-envelope level, and any one of them fails
// the whole decode.
TEST_F(CabinetDocumentTest, FatalFaultsFailTheWholeDocument) {
  for (const char* name :
       {"not-an-object", "sections-missing", "sections-null", "sections-not-an-array", "section-not-an-object",
        "section-without-type", "section-unknown-type", "property-not-an-object"}) {
    EXPECT_FALSE(decodeFixture(name)) << name;
  }
}

// Each fixture decodes to a document; the case's check then looks only at its sections.
TEST_F(CabinetDocumentTest, AbsorbedFaultsLeaveTheRestOfTheDocument) {
  struct Case {
    const char* name;
    std::function<void(const PCWidgetList&)> check;
  };
  const Case cases[] = {
      {"sections-empty", [](const PCWidgetList& sections) { EXPECT_TRUE(sections.empty()); }},
      {"load-not-a-string",
       [](const PCWidgetList& sections) {
         // A load that is not a string becomes absent, while the section and its payload stay.
         EXPECT_EQ(sections[0].load, std::nullopt);
         EXPECT_EQ(std::get<PCHotkeyModel>(*sections[0].data).title, "A");
         // An empty-string load is kept as empty, which is distinct from absent.
         EXPECT_EQ(sections[1].load, "");
       }},
      {"hotkey-without-data",
       [](const PCWidgetList& sections) {
         // A hotkey without data loses its payload only; the next section still decodes.
         EXPECT_FALSE(sections[0].data);
         EXPECT_EQ(std::get<PCHotkeyModel>(*sections[1].data).title, "A");
       }},
      {"user-info-without-data",
       [](const PCWidgetList& sections) {
         const auto& user = std::get<PCUserInfoModel>(*sections[0].data);
         // A user header without data becomes an empty record that keeps the default icon size of
         // 90.
         EXPECT_EQ(user.iconSize, 90.0);
         EXPECT_FALSE(user.title || user.badge || user.icon || user.iconClick || user.initials || user.value ||
                      user.click || user.widgets);
       }},
      {"hotkey-empty-click", [](const PCWidgetList& sections) { EXPECT_FALSE(sections[0].data); }},
      {"info-card-empty-click",
       [](const PCWidgetList& sections) {
         const auto& card = std::get<PCInfoCardModel>(*sections[0].data);
         EXPECT_FALSE(card.title || card.click);
         // An info card with an empty click keeps its record, with neither title nor click, and
         // counts as empty.
         EXPECT_TRUE(card.isEmpty());
       }},
      {"phone-block-without-click",
       [](const PCWidgetList& sections) {
         const auto& phone = std::get<PCPhoneBlockModel>(*sections[0].data);
         EXPECT_FALSE(phone.value || phone.click);
       }},
      {"nested-unknown-type",
       [](const PCWidgetList& sections) {
         // An unknown type nested in a section drops only that section's payload.
         EXPECT_FALSE(sections[0].data);
         EXPECT_EQ(std::get<PCHotkeyModel>(*sections[1].data).title, "C");
       }},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    auto decoded = decodeFixture(entry.name);
    ASSERT_TRUE(decoded) << decoded.error().description();
    entry.check(decoded.value().sections);
  }
}

// Unlike the document, a list answer fails as a whole when any row fails.
TEST_F(CabinetDocumentTest, ListAnswerFailsOnOneFailingRow) {
  using platform::Json;
  auto good = testing::decodeCabinetJson<PCListSectionResponse>(
      Json{{"widgets", Json::array({{{"type", "ItemDataButton"}, {"data", {{"title", "Row"}}}}})}});
  ASSERT_TRUE(good);
  EXPECT_EQ(std::get<PCItemDataButtonModel>(*good.value().widgets[0].data).title, "Row");
  // The second row's unknown type fails the answer; the first row, which has no data, would decode
  // on its own as an empty record.
  EXPECT_FALSE(testing::decodeCabinetJson<PCListSectionResponse>(
      Json{{"widgets", Json::array({{{"type", "ItemDataButton"}}, {{"type", "Row"}}})}}));
  // An answer without a "widgets" key fails.
  EXPECT_FALSE(testing::decodeCabinetJson<PCListSectionResponse>(Json::object()));
}

}  // namespace
}  // namespace morvik
