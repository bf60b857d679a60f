// The list section's cell against the profile and picture servers on
// loopback.
#include "cabinet/cells/PCListSectionCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "cabinet/widgets/PCItemDataButton.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"

namespace morvik {
namespace {

using Key = AnalyticsEventParamKey;
using platform::Json;
using Views = std::vector<std::shared_ptr<platform::UIView>>;

// Tests the list section cell against loopback servers. With a load link, it shows three skeleton
// placeholder rows, then swaps in the rows from the answer. It reports one show event and asks the
// host for one height recalculation. A failed or empty answer keeps the placeholders and hands the
// host an error reload closure. Rows passed in at construction skip the load, and removing rows
// one by one remeasures each time. The `make` and `row` helpers build cells and item buttons on
// the fixture's shared `host`, so the host's recordings accumulate across everything one test
// builds.
class PCListSectionCellTest : public testing::CabinetWidgetTest {
protected:
  // Passes `sameService` rather than `service` to the section, and "ListSection" as its name;
  // `rows` are widgets handed over directly, used in place of a load.
  std::shared_ptr<PCListSectionCell> make(const Json& model, std::optional<std::string> load, Views rows = {}) {
    return platform::make<PCListSectionCell>(testing::cabinetModel<PCListSectionModel>(model), std::move(load),
                                             std::move(rows), "ListSection", sameService, host);
  }

  std::shared_ptr<PCItemDataButton> row(const std::string& title) {
    return platform::make<PCItemDataButton>(testing::cabinetModel<PCItemDataButtonModel>({{"title", title}}),
                                            std::nullopt, service, host, nullptr);
  }

  // A 375 by 400 frame followed by `layoutIfNeeded` gives the placeholders and header real frames,
  // so their heights and origins can be checked.
  static void layOut(const std::shared_ptr<PCListSectionCell>& cell) {
    cell->setFrame({0, 0, 375, 400});
    cell->layoutIfNeeded();
  }

  // True for an empty list as well, so callers check the count first.
  static bool allPlaceholders(const Views& views) {
    for (const auto& view : views) {
      if (!std::dynamic_pointer_cast<PCItemDataSkeletonButton>(view)) return false;
    }
    return true;
  }
};

TEST_F(PCListSectionCellTest, ThreePlaceholderRowsGiveWayToTheAnsweredRows) {
  const auto cell = make({{"title", "Настройки"}}, payloadLink("list-two-rows"));
  layOut(cell);
  // Keeps the placeholder views themselves, so the test can later check that they left the
  // hierarchy.
  const Views placeholders = cell->widgetsStackView()->arrangedSubviews();
  ASSERT_EQ(placeholders.size(), 3u);
  EXPECT_TRUE(allPlaceholders(placeholders));
  for (const auto& placeholder : placeholders) EXPECT_EQ(placeholder->frame().size.height, 56);
  EXPECT_TRUE(cell->widgets().empty());

  // Waits for the answered rows: `widgets()` stays empty while only placeholders are shown.
  clock.pumpUntil([&] { return !cell->widgets().empty(); });
  ASSERT_EQ(cell->widgetsStackView()->arrangedSubviews(), cell->widgets());
  ASSERT_EQ(cell->widgets().size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<PCItemDataButton>(cell->widgets()[1])->titleLabel()->text(), "Уведомления");
  EXPECT_EQ(placeholders[0]->superview(), nullptr);
  // One recalculation for swapping placeholders for rows; the show event is only sent once real
  // rows are in place.
  EXPECT_EQ(host->heightRecalculations, 1);
  ASSERT_EQ(host->events.size(), 1u);
  EXPECT_EQ(host->events[0].event, AnalyticsEvent::personalCabinetPopupScreen);
  EXPECT_EQ(host->events[0].parameters.at(Key::eventSubtype), "show");
}

TEST_F(PCListSectionCellTest, AFailedOrEmptyAnswerAsksForTheErrorStateAndKeepsThePlaceholders) {
  // An answer whose only row is empty builds no row.
  for (const char* payload : {"no-such-payload", "list-no-rows"}) {
    SCOPED_TRACE(payload);
    // A fresh host per payload, so `errorReloads` and `events` start empty and the index 0 below
    // is this iteration's reload.
    host = std::make_shared<testing::RecordingCabinetHost>();
    // The server's request log spans both iterations, so the count is taken before this cell
    // loads.
    const std::size_t before = server().requests().size();
    const auto cell = make(Json::object(), payloadLink(payload));
    clock.pumpUntil([&] { return !host->errorReloads.empty(); });
    // Lets work queued alongside the error reload finish, so the checks see the settled state.
    clock.runReady();
    EXPECT_EQ(cell->widgetsStackView()->arrangedSubviews().size(), 3u);
    EXPECT_TRUE(allPlaceholders(cell->widgetsStackView()->arrangedSubviews()));
    EXPECT_TRUE(host->events.empty());

    // Calling the handed-over reload closure loads again; a second failure adds a second closure,
    // and the server count rises from one request to two.
    host->errorReloads[0]();
    clock.pumpUntil([&] { return host->errorReloads.size() == 2; });
    EXPECT_EQ(server().requests().size() - before, 2u) << "the reload loads again";
    EXPECT_EQ(cell->widgetsStackView()->arrangedSubviews().size(), 3u);
  }
}

TEST_F(PCListSectionCellTest, WithoutATitleTheHeaderIsHiddenAndTheFirstRowStartsAtTheTop) {
  const auto first = row("Первая");
  const auto cell = make(Json::object(), std::nullopt, {first, row("Вторая")});
  layOut(cell);
  EXPECT_TRUE(cell->headerView()->isHidden());
  // The first row's origin, converted into the cell's coordinates, is at y 0 because the hidden
  // header takes no height.
  EXPECT_EQ(first->convertTo(first->bounds(), cell.get()).origin.y, 0);
  ASSERT_EQ(host->events.size(), 1u) << "rows handed over are shown at once";
  // No recalculation, because nothing is replaced after construction, unlike the loaded case
  // above.
  EXPECT_EQ(host->heightRecalculations, 0);
}

TEST_F(PCListSectionCellTest, AHeaderIconThatFailsIsHiddenAndTheTitleStays) {
  const auto cell = make({{"title", "Настройки"}, {"icon", "https://cabinet.ift.stand.test/none.png"}}, std::nullopt,
                         {row("Строка")});
  // The icon address points at the picture server, so the test waits until a request was made and
  // the icon view has been hidden.
  clock.pumpUntil([&] { return !server().requests().empty() && cell->headerView()->iconImageView()->isHidden(); });
  EXPECT_FALSE(cell->headerView()->isHidden());
  EXPECT_EQ(cell->headerView()->titleLabel()->text(), "Настройки");
}

TEST_F(PCListSectionCellTest, EachRemovalRemeasuresAndTheLastAsksForTheErrorState) {
  const Views rows{row("A"), row("B"), row("C")};
  const auto cell = make(Json::object(), std::nullopt, rows);
  // Removes all three in turn. Each removal counts one height recalculation, for three in all, and
  // only the removal that empties the stack adds an error reload.
  for (const auto& each : rows) cell->removeWidget(each);
  EXPECT_TRUE(cell->widgetsStackView()->arrangedSubviews().empty());
  EXPECT_EQ(host->heightRecalculations, 3);
  EXPECT_EQ(host->errorReloads.size(), 1u);
  EXPECT_TRUE(host->removed.empty()) << "the cell does not ask to be removed";
}

}  // namespace
}  // namespace morvik
