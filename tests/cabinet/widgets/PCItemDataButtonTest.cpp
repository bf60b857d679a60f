// A list row and its placeholder against the profile and picture servers on
// loopback.
#include "cabinet/widgets/PCItemDataButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "skeleton/flow/SkeletonFlow.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"
#include "tests/support/FixedAdvanceTextEngine.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;
using platform::Json;

// Builds the row model from JSON through the cabinet fixture helper.
PCItemDataButtonModel rowModel(const Json& json) { return testing::cabinetModel<PCItemDataButtonModel>(json); }

class PCItemDataButtonTest : public testing::CabinetWidgetTest {
protected:
  // The same host is passed as both of the row's delegates.
  std::shared_ptr<PCItemDataButton> make(PCItemDataButtonModel model, std::optional<std::string> load = std::nullopt) {
    return platform::make<PCItemDataButton>(std::move(model), std::move(load), service, host, host);
  }
};

// A complete row starts no load: the shimmer is off at once. The icon arrives asynchronously and
// is drawn as a template image.
TEST_F(PCItemDataButtonTest, ACompleteRowShowsItsTitleAndTemplateIcon) {
  const auto row = make(rowModel({{"title", "Личные данные"}, {"icon", iconLink()}}));
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*row->shimmerView()));
  EXPECT_EQ(row->titleLabel()->text(), "Личные данные");
  clock.pumpUntil([&] { return row->iconImageView()->image() != nullptr; });
  EXPECT_EQ(row->iconImageView()->image()->renderingMode(), platform::UIImageRenderingMode::alwaysTemplate);
  EXPECT_TRUE(host->removed.empty());
  // The row never asks the host to recalculate height.
  EXPECT_EQ(host->heightRecalculations, 0) << "its list re-measures, not the row";
}

TEST_F(PCItemDataButtonTest, ALoadedRowTakesItsAnswer) {
  // The answer supplies a title but no icon, so the row keeps the icon URL it was made with.
  // Pumping runs until the title has text.
  const auto row = make(rowModel({{"icon", iconLink()}}), payloadLink("item-row"));
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*row->shimmerView()));
  clock.pumpUntil([&] { return row->titleLabel()->text().has_value(); });
  clock.runReady();
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*row->shimmerView()));
  EXPECT_EQ(row->titleLabel()->text(), "Загруженная строка");
  EXPECT_EQ(row->model().iconUrlString, iconLink()) << "the answer had no icon";
  EXPECT_TRUE(host->removed.empty());
}

TEST_F(PCItemDataButtonTest, AFailedLoadOrNoTitleRemovesTheRow) {
  struct Case {
    const char* payload;
    bool shimmerStays;
  };
  // Unlike the hotkey, a row removes itself on a failed load even though it had a title. The
  // shimmer keeps running after a failed load but stops after an answer without a title.
  for (const Case& entry : {Case{"no-such-payload", true}, Case{"empty-title", false}}) {
    SCOPED_TRACE(entry.payload);
    host = std::make_shared<testing::RecordingCabinetHost>();
    const auto row = make(rowModel({{"title", "Было"}}), payloadLink(entry.payload));
    clock.pumpUntil([&] { return !host->removed.empty(); });
    clock.runReady();
    ASSERT_EQ(host->removed.size(), 1u);
    EXPECT_EQ(host->removed[0], row);
    EXPECT_EQ(SkeletonFlow::isSkeletonActive(*row->shimmerView()), entry.shimmerStays);
  }
}

// The title is 120 characters at 320 points wide with fixed-advance text, far more than two lines,
// so the label stops at two. With 1.2 × 15 points per line, that gives 36 points, and the row adds
// 20 points around it for 56.
TEST_F(PCItemDataButtonTest, ALongTitleIsCutToTwoLines) {
  const testing::ScopedTextEngine engine;
  const auto row = make(rowModel({{"title", std::string(120, 'x')}}));
  const auto list = platform::make<platform::UIView>();
  list->setFrame({0, 0, 320, 200});
  list->addSubview(row);
  // Turned off so the three constraints below, not the frame, place the row.
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({row->topAnchor()->constraintEqualToAnchor(list->topAnchor()),
                                                     row->leftAnchor()->constraintEqualToAnchor(list->leftAnchor()),
                                                     row->widthAnchor()->constraintEqualToConstant(320)});
  list->layoutIfNeeded();
  // Two lines of 1.2 × 15 points.
  EXPECT_EQ(row->titleLabel()->frame().size.height, 36);
  EXPECT_EQ(row->frame().size.height, 56);
}

// Calls `buttonTapped` directly. With both links present, the event's value is the deep link,
// while the host receives the whole click, browser URL included.
TEST_F(PCItemDataButtonTest, ATapReportsTheDeepLinkAndHandsOnTheWholeClick) {
  const auto row = make(
      rowModel({{"title", "Строка"}, {"click", {{"deeplinkUrl", "app://row"}, {"browserUrl", "https://a.test/row"}}}}));
  row->buttonTapped();
  ASSERT_EQ(host->events.size(), 1u);
  EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetPopupScreen);
  EXPECT_EQ(host->events[0].parameters.at(Key::eventSubtype), "click");
  EXPECT_EQ(host->events[0].parameters.at(Key::value), "app://row");
  ASSERT_EQ(host->openedClicks.size(), 1u);
  ASSERT_TRUE(host->openedClicks[0]);
  EXPECT_EQ(host->openedClicks[0]->browserUrl, "https://a.test/row");
}

// The placeholder does not start its skeleton in the constructor but on the next `runReady`, and
// resetting the last reference stops it. `bar` holds its own reference to the shimmer view, so it
// can still be queried after the placeholder is gone.
TEST_F(PCItemDataButtonTest, APlaceholderRowStartsItsSkeletonOnTheNextTurnAndStopsItWhenItGoes) {
  auto placeholder = platform::make<PCItemDataSkeletonButton>();
  const std::shared_ptr<platform::UIView> bar = placeholder->shimmerView();
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*bar));
  clock.runReady();
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*bar));
  placeholder.reset();
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*bar));

  // Made and gone within one turn: its delayed start finds nothing.
  platform::make<PCItemDataSkeletonButton>();
  clock.runReady();
}

}  // namespace
}  // namespace morvik
