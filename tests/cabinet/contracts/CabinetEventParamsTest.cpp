// The parameters cabinet widgets give their events, and what survives once
// the host merges them into an event.
#include "cabinet/contracts/CabinetEventParams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;

// Tests `makeCabinetEventParams`, which fills the seven analytics keys from its seven arguments,
// even when they are empty. After the host's `personalCabinetParams` merge, only the given ones
// survive. Elements are sent by name, for example `custom("x")` as "x" and `avatar()` as "avatar",
// and counts are sent as decimal strings. `clickTargetText` picks a click's link in a fixed order
// of precedence and gives "Empty click" when there is no click.
class CabinetEventParamsTest : public testing::SdkTest {};

TEST_F(CabinetEventParamsTest, OnlyTheGivenArgumentsSurviveTheMerge) {
  const AnalyticsKeyedParameters onlyAction = makeCabinetEventParams(
      CabinetEventAction::show, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  // All seven keys are present even though six arguments are `nullopt`.
  ASSERT_EQ(onlyAction.size(), 7u);
  EXPECT_EQ(onlyAction.at(Key::eventSubtype), "show");

  // The merge into sent parameters drops every key whose argument was not given, leaving only
  // "event_type".
  const AnalyticsParameters sent = AnalyticsParamsMakerAssembler::assemble()->personalCabinetParams(onlyAction);
  EXPECT_EQ(sent.at("event_type"), "show");
  for (const char* dropped :
       {"widget_content", "widget_count", "widget_number", "widget_title", "widget_name", "value"}) {
    EXPECT_FALSE(sent.contains(dropped)) << dropped;
  }
}

TEST_F(CabinetEventParamsTest, EveryArgumentFillsItsKey) {
  const AnalyticsKeyedParameters all =
      makeCabinetEventParams(CabinetEventAction::close, CabinetEventWidget::phoneBlock, 3, 12, std::string("Cards"),
                             CabinetEventElement::custom("x"), std::string("https://a.test"));
  EXPECT_EQ(all.at(Key::eventSubtype), "close");
  EXPECT_EQ(all.at(Key::widgetContent), "phoneBlock");
  EXPECT_EQ(all.at(Key::widgetCount), "3");
  EXPECT_EQ(all.at(Key::widgetNumber), "12");
  EXPECT_EQ(all.at(Key::widgetTitle), "Cards");
  EXPECT_EQ(all.at(Key::widgetName), "x");
  EXPECT_EQ(all.at(Key::value), "https://a.test");
  // The action can be left out while the widget and element are given.
  EXPECT_EQ(makeCabinetEventParams(std::nullopt, CabinetEventWidget::userInfo, std::nullopt, std::nullopt, std::nullopt,
                                   CabinetEventElement::avatar(), std::nullopt)
                .at(Key::widgetName),
            "avatar");
}

TEST_F(CabinetEventParamsTest, ClickTargetIsTheFirstPresentLink) {
  // Builds a click from the four link fields, and creates the SSO part only when a web link is
  // given.
  auto click = [](std::optional<std::string> nativeUrl, std::optional<std::string> webLink,
                  std::optional<std::string> deeplinkUrl, std::optional<std::string> browserUrl) {
    PCClickModel model;
    model.nativeUrl = std::move(nativeUrl);
    if (webLink) {
      model.sso = PCSsoModel();
      model.sso->webLink = std::move(webLink);
    }
    model.deeplinkUrl = std::move(deeplinkUrl);
    model.browserUrl = std::move(browserUrl);
    return model;
  };
  EXPECT_EQ(clickTargetText(std::nullopt), "Empty click");
  // The order of precedence is native URL, then SSO web link, then deeplink, then browser URL;
  // each line below removes the link that won before.
  EXPECT_EQ(clickTargetText(click("n", "w", "d", "b")), "n");
  EXPECT_EQ(clickTargetText(click(std::nullopt, "w", "d", "b")), "w");
  EXPECT_EQ(clickTargetText(click(std::nullopt, std::nullopt, "d", "b")), "d");
  EXPECT_EQ(clickTargetText(click(std::nullopt, std::nullopt, std::nullopt, "b")), "b");
  // Presence, not content, decides: an empty native URL still wins over the browser URL.
  EXPECT_EQ(clickTargetText(click("", std::nullopt, std::nullopt, "b")), "") << "an empty link is still present";
  PCClickModel ssoWithoutLink;
  ssoWithoutLink.sso = PCSsoModel();
  ssoWithoutLink.sso->clientId = "partner";
  // A click whose SSO part has no web link, and with no other link, gives an empty string rather
  // than "Empty click".
  EXPECT_EQ(clickTargetText(ssoWithoutLink), "");
}

}  // namespace
}  // namespace morvik
