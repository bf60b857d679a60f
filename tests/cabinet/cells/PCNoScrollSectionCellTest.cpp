// The no-scroll row: which widget views it shows and what a removal does.
#include "cabinet/cells/PCNoScrollSectionCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cabinet/widgets/PCHotkeyButton.h"
#include "cabinet/widgets/PCInfoCardButton.h"
#include "tests/cabinet/support/CabinetFixtures.h"
#include "tests/cabinet/support/CabinetWidgetTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::Json;
using Views = std::vector<std::shared_ptr<platform::UIView>>;

// Tests the no-scroll section cell, which keeps every widget it is given but arranges at most the
// first four in a horizontal stack. The arranged views are spaced 12 points apart and share the
// width equally. A widget that removes itself leaves the others spread over the row. The cell asks
// the host to remove it once it holds no view, including when it is built with none. Hotkey rows
// are checked on two screen sizes for even spacing and for layout that logs nothing.
class PCNoScrollSectionCellTest : public testing::CabinetWidgetTest {
protected:
  std::shared_ptr<PCInfoCardButton> card(const std::string& title, std::optional<std::string> load = std::nullopt) {
    return platform::make<PCInfoCardButton>(testing::cabinetModel<PCInfoCardModel>({{"title", title}}), std::move(load),
                                            service, host);
  }

  std::shared_ptr<PCNoScrollSectionCell> cell(Views widgets) {
    // The cell takes its widgets, a name and the host, and reports removals through
    // `host->removed`.
    return platform::make<PCNoScrollSectionCell>(std::move(widgets), "NoScrollSection", host);
  }

  // Lays the cell out as a 375-point-wide row of the cabinet's table.
  static void layOut(const std::shared_ptr<PCNoScrollSectionCell>& row) {
    row->setFrame({0, 0, 375, 200});
    row->layoutIfNeeded();
  }

  static std::vector<platform::CGRect> frames(const Views& views) {
    std::vector<platform::CGRect> result;
    for (const auto& view : views) result.push_back(view->frame());
    return result;
  }
};

// With six cards on a 375-point row, four are arranged, each (375 − 3 × 12) / 4 = 84.75 wide, with
// 12-point gaps.
TEST_F(PCNoScrollSectionCellTest, ShowsTheFirstFourEquallyWideTwelveApart) {
  Views widgets;
  for (int index = 0; index < 6; ++index) widgets.push_back(card("Card " + std::to_string(index)));
  const auto row = cell(widgets);
  layOut(row);

  EXPECT_EQ(row->widgets(), widgets) << "all six are kept";
  ASSERT_EQ(row->stackView()->arrangedSubviews(), Views(widgets.begin(), widgets.begin() + 4));
  const auto shown = frames(row->stackView()->arrangedSubviews());
  // Within a pixel: frames are rounded to pixels edge by edge.
  for (std::size_t index = 1; index < shown.size(); ++index) {
    // The loop starts at 1 so each card is compared with the one before it.
    EXPECT_NEAR(shown[index].size.width, (375 - 3 * 12) / 4.0, 0.5);
    EXPECT_NEAR(shown[index].minX() - shown[index - 1].maxX(), 12, 0.5);
  }
  // The fifth card is kept in `widgets()` but never added to the view hierarchy.
  EXPECT_EQ(widgets[4]->superview(), nullptr);
  EXPECT_TRUE(host->removed.empty());
}

// Hotkeys are 70 points wide on their own; spread over a wider row they keep
// their tiles evenly apart, and the row breaks none of its constraints.
TEST_F(PCNoScrollSectionCellTest, HotkeysSpreadOverTheRowWithEqualGapsBetweenTheirTiles) {
  for (const auto& profile : {platform::UIDeviceProfile::phone375x667(), platform::UIDeviceProfile::phone320x568()}) {
    SCOPED_TRACE(profile.size.width);
    // `screen` is scoped to the loop body, so each profile applies only to its own iteration.
    const testing::ScopedScreen screen(profile);
    Views hotkeys;
    for (int count = 1; count <= 4; ++count) {
      hotkeys.push_back(platform::make<PCHotkeyButton>(testing::cabinetModel<PCHotkeyModel>({{"title", "Key"}}), 4,
                                                       count, std::nullopt, service, host, nullptr));
    }
    const auto row = cell(hotkeys);
    // Log capture starts after the cell is built, so only messages from layout are caught.
    const testing::OSLogCapture logs;
    // The row is the screen width less two 16-point margins, 375 → 343 and 320 → 288 points.
    row->setFrame({0, 0, profile.size.width - 2 * 16, 200});
    row->layoutIfNeeded();

    // The streamed message is only evaluated when the expectation fails, so `front()` is never
    // called on an empty list.
    EXPECT_TRUE(logs.entries().empty()) << logs.entries().front().message;
    std::vector<platform::CGRect> tiles;
    for (const auto& each : hotkeys) {
      const auto tile = std::dynamic_pointer_cast<PCHotkeyButton>(each)->iconImageView();
      // Tile frames are converted into the row's coordinates so that gaps can be measured across
      // separate buttons.
      tiles.push_back(tile->convertTo(tile->bounds(), row.get()));
    }
    // Within a pixel: frames are rounded to pixels edge by edge.
    const platform::CGFloat firstGap = tiles[1].minX() - tiles[0].maxX();
    // The first gap is the reference that the loop compares every later gap against.
    EXPECT_GE(firstGap, 12);
    for (std::size_t index = 1; index < tiles.size(); ++index) {
      EXPECT_NEAR(tiles[index].minX() - tiles[index - 1].maxX(), firstGap, 0.5) << "gap " << index;
    }
    // Equal outer margins: the first tile's distance from the row's left edge at 0 should match
    // the last tile's distance from the right edge.
    EXPECT_NEAR(tiles.front().minX() - 0, row->bounds().maxX() - tiles.back().maxX(), 0.5) << "both ends alike";
  }
}

TEST_F(PCNoScrollSectionCellTest, ACardThatGoesLeavesTheRestSpreadAndNoLaterCardMovesUp) {
  // The second card loads an answer with neither title nor description.
  const Views widgets{card("A"), card("", payloadLink("info-card-value-only")), card("C"), card("D"), card("E")};
  const auto row = cell(widgets);
  // The second card removes itself once its value-only answer arrives, and the test waits until
  // four widgets remain.
  clock.pumpUntil([&] { return row->widgets().size() == 4; });
  layOut(row);

  // Only the first three of the remaining four are arranged, so the fifth card, E, stays out and
  // no later card takes the freed slot.
  EXPECT_EQ(row->stackView()->arrangedSubviews(), (Views{widgets[0], widgets[2], widgets[3]}));
  EXPECT_EQ(widgets[1]->superview(), nullptr);
  const auto shown = frames(row->stackView()->arrangedSubviews());
  EXPECT_EQ(shown[0].size.width, shown[2].size.width);
  // Three views share the row: (375 − 2 × 12) / 3 = 117 points each, an exact value, which is why
  // this check is an exact equality.
  EXPECT_EQ(shown[0].size.width, (375 - 2 * 12) / 3.0);
  EXPECT_TRUE(host->removed.empty()) << "the cell stays while a view is left";
}

TEST_F(PCNoScrollSectionCellTest, TheCellGoesWithItsLastViewOrWhenGivenNone) {
  const auto only = card("A");
  const auto row = cell({only});
  // A new view that the cell never held.
  row->removeWidget(platform::make<platform::UIView>());
  EXPECT_EQ(row->widgets(), Views{only}) << "a view it does not hold changes nothing";
  EXPECT_TRUE(host->removed.empty());
  row->removeWidget(only);
  EXPECT_EQ(only->superview(), nullptr);
  ASSERT_EQ(host->removed.size(), 1u);
  EXPECT_EQ(host->removed[0], row);

  // Building with an empty list asks for removal straight away, so it becomes the second entry in
  // `host->removed`.
  const auto empty = cell({});
  ASSERT_EQ(host->removed.size(), 2u);
  EXPECT_EQ(host->removed[1], empty);
  EXPECT_TRUE(empty->stackView()->arrangedSubviews().empty());
}

}  // namespace
}  // namespace morvik
