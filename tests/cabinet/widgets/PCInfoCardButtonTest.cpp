// The info card against the profile and picture servers on loopback.
#include "cabinet/widgets/PCInfoCardButton.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/appearance/Palette.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;
using platform::Json;

// Builds the card model from JSON through the cabinet fixture helper.
PCInfoCardModel cardModel(const Json& json) { return testing::cabinetModel<PCInfoCardModel>(json); }

class PCInfoCardButtonTest : public testing::CabinetWidgetTest {
protected:
  // The host is the card's only delegate here. Tests that load also register it as cleanup
  // delegate through `setCleanupDelegate`.
  std::shared_ptr<PCInfoCardButton> make(PCInfoCardModel model, std::optional<std::string> load = std::nullopt) {
    return platform::make<PCInfoCardButton>(std::move(model), std::move(load), service, host);
  }

  void waitForLoad(const PCInfoCardButton& card) {
    // The first height recalculation is taken as the sign that the load has been handled.
    // Afterwards both shimmers must be stopped, whatever the answer was.
    clock.pumpUntil([&] { return host->heightRecalculations > 0; });
    clock.runReady();
    ASSERT_FALSE(SkeletonFlow::isSkeletonActive(*card.titleUILabelShimmer()));
    ASSERT_FALSE(SkeletonFlow::isSkeletonActive(*card.descriptionLabelShimmer()));
  }
};

TEST_F(PCInfoCardButtonTest, OnlyTheAwaitingPaymentDescriptionIsOrange) {
  struct Case {
    const char* description;
    std::shared_ptr<platform::UIColor> colour;
  };
  // Colours compare as `shared_ptr`, that is by identity, so this relies on
  // `Palette::accentOrange()` and `systemGray()` returning the same objects on every call. The
  // lowercase "ожидает оплаты" stays gray, so the match is case-sensitive.
  for (const Case& entry :
       {Case{"Ожидает оплаты", Palette::accentOrange()}, Case{"ожидает оплаты", platform::UIColor::systemGray()},
        Case{"Оплачено", platform::UIColor::systemGray()}}) {
    const auto card = make(cardModel({{"title", "Счёт"}, {"description", entry.description}}));
    EXPECT_EQ(card->descriptionLabel()->textColor(), entry.colour) << entry.description;
  }
  // The orange's components are compared exactly on the 0–255 scale: 254, 109, 30.
  const auto orange = Palette::accentOrange()->rgba();
  EXPECT_EQ((std::array{orange.red * 255, orange.green * 255, orange.blue * 255}),
            (std::array<double, 3>{254, 109, 30}));
}

TEST_F(PCInfoCardButtonTest, WhatIsMissingIsHidden) {
  struct Case {
    Json model;
    bool valueHidden;
    bool currencyHidden;
    bool arrowHidden;
  };
  // In these cases the currency icon shows only beside a non-empty value: an empty value hides
  // both even with a currency link. The arrow shows only when there is a click.
  const Case cases[] = {
      {{{"title", "T"}, {"value", "100"}}, false, true, true},
      {{{"title", "T"}, {"value", ""}, {"currency", iconLink()}}, true, true, true},
      {{{"title", "T"}, {"value", "100"}, {"currency", iconLink()}, {"click", {{"browserUrl", "https://a.test"}}}},
       false,
       false,
       false},
  };
  for (const Case& entry : cases) {
    const auto card = make(cardModel(entry.model));
    EXPECT_EQ(card->valueLabel()->isHidden(), entry.valueHidden) << entry.model.dump();
    EXPECT_EQ(card->valueIconImageView()->isHidden(), entry.currencyHidden) << entry.model.dump();
    EXPECT_EQ(card->arrowImageView()->isHidden(), entry.arrowHidden) << entry.model.dump();
    EXPECT_TRUE(card->titleIconImageView()->isHidden()) << "no title icon";
    EXPECT_TRUE(card->descriptionLabel()->isHidden()) << "no description";
  }
}

// The third model has no title, so the layout loop also skips a hidden first line.
TEST_F(PCInfoCardButtonTest, ACardNothingStretchesFitsItsLinesOneUnderAnother) {
  const Json models[] = {
      {{"title", "Partner offers"}, {"description", "Sign in with your Morvik ID"}},
      {{"title", "Счёт"}, {"description", "Ожидает оплаты"}, {"value", "1 000"}},
      {{"description", "Only a description"}},
  };
  for (const Json& model : models) {
    SCOPED_TRACE(model.dump());
    const auto card = make(cardModel(model));
    // Held at a width only, as a row of widgets holds it: its height is its own.
    const auto window = platform::make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
    window->addSubview(card);
    platform::NSLayoutConstraint::activateConstraints({
        card->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
        card->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
        card->widthAnchor()->constraintEqualToConstant(343),
    });
    window->layoutIfNeeded();

    // `lineBottom` is the bottom of the last visible label. Each visible label must start at or
    // below it and end within the card's height, so overlapping or clipped lines fail.
    platform::CGFloat lineBottom = 0;
    for (const auto& label : {card->titleUILabel(), card->descriptionLabel(), card->valueLabel()}) {
      if (label->isHidden()) continue;
      const platform::CGRect line = label->convertTo(label->bounds(), card.get());
      EXPECT_GE(line.minY(), lineBottom) << "a line over the one above it";
      EXPECT_LE(line.maxY(), card->bounds().height()) << "a line below the card";
      lineBottom = line.maxY();
    }
  }
}

// The currency link points at a picture that does not load. Waiting for two requests and the title
// icon ensures both fetches have been tried. With value "1", the currency view stays visible but
// empty.
TEST_F(PCInfoCardButtonTest, IconsArriveInTheirViews) {
  const auto card = make(cardModel({{"title", "T"},
                                    {"titleIcon", iconLink()},
                                    {"value", "1"},
                                    {"currency", "https://cabinet.ift.stand.test/none.png"}}));
  clock.pumpUntil([&] { return server().requests().size() == 2 && card->titleIconImageView()->image() != nullptr; });
  clock.runReady();
  EXPECT_EQ(card->valueIconImageView()->image(), nullptr) << "a failed picture leaves the icon empty";
  EXPECT_FALSE(card->valueIconImageView()->isHidden());
}

TEST_F(PCInfoCardButtonTest, ACardWithContentReportsShowAndItsTapReportsClick) {
  // The card is run once with `widgetName` "cashback" and once without it. Both events must carry
  // exactly what the model had, including `nullopt`.
  for (const std::optional<std::string>& widgetName :
       {std::optional<std::string>("cashback"), std::optional<std::string>()}) {
    host = std::make_shared<testing::RecordingCabinetHost>();
    Json json{{"title", "Кешбэк"}};
    if (widgetName) json["widgetName"] = *widgetName;
    const auto card = make(cardModel(json));
    // The "show" event is sent during construction, since the title is already there; the tap adds
    // "click" after it. Neither event carries a widget title.
    card->sendActions(platform::UIControlEvents::touchUpInside());

    ASSERT_EQ(host->events.size(), 2u);
    EXPECT_EQ(host->events[0].parameters.at(Key::eventSubtype), "show");
    EXPECT_EQ(host->events[1].parameters.at(Key::eventSubtype), "click");
    for (const auto& sent : host->events) {
      EXPECT_EQ(sent.event, AnalyticsEvent::personalCabinetProfitsWidget);
      EXPECT_EQ(sent.parameters.at(Key::widgetName), widgetName);
      EXPECT_EQ(sent.parameters.at(Key::value), "Empty click");
      EXPECT_EQ(sent.parameters.at(Key::widgetTitle), std::nullopt);
    }
    ASSERT_EQ(host->openedClicks.size(), 1u);
    EXPECT_EQ(host->openedClicks[0], std::nullopt);
    EXPECT_EQ(host->heightRecalculations, 1);
  }
}

// An empty model with a load link: both shimmers run and the title text stays `nullopt` until the
// answer. The cleanup delegate is set before any pumping, so a removal request can still reach the
// host.
TEST_F(PCInfoCardButtonTest, ALoadedCardShowsItsAnswer) {
  const auto card = make(PCInfoCardModel{}, payloadLink("info-card"));
  card->setCleanupDelegate(host);
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*card->titleUILabelShimmer()));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*card->descriptionLabelShimmer()));
  EXPECT_EQ(card->titleUILabel()->text(), std::nullopt) << "the labels stay empty until the answer";
  waitForLoad(*card);

  // The answer's description must be the exact awaiting-payment text, since it is shown in orange.
  // One "show" event follows, with the answer's `widgetName`.
  EXPECT_EQ(card->titleUILabel()->text(), "Кешбэк");
  EXPECT_EQ(card->descriptionLabel()->textColor(), Palette::accentOrange());
  EXPECT_EQ(card->valueLabel()->text(), "1 200");
  ASSERT_EQ(host->events.size(), 1u);
  EXPECT_EQ(host->events[0].parameters.at(Key::widgetName), "cashback");
  EXPECT_TRUE(host->removed.empty());
}

TEST_F(PCInfoCardButtonTest, ACardLeftWithoutTitleAndDescriptionAsksForRemovalWithoutShow) {
  // A value-only answer and a failed load both leave neither title nor description: one removal
  // request and no "show". In the value-only case the value is still written into its label.
  for (const char* payload : {"info-card-value-only", "no-such-payload"}) {
    SCOPED_TRACE(payload);
    host = std::make_shared<testing::RecordingCabinetHost>();
    const auto card = make(PCInfoCardModel{}, payloadLink(payload));
    card->setCleanupDelegate(host);
    waitForLoad(*card);

    ASSERT_EQ(host->removed.size(), 1u);
    EXPECT_EQ(host->removed[0], card);
    EXPECT_TRUE(host->events.empty()) << "no show event";
    if (std::string(payload) == "info-card-value-only") {
      EXPECT_EQ(card->valueLabel()->text(), "100");
    }
  }
}

}  // namespace
}  // namespace morvik
