/*
 * Tests what the delegate is told as a table's rows, headers and footers come and go, and what a
 * tap selects. The fixture shows a 320 by 800 window holding a 320 by 600 table with 56-point
 * rows. It sets a `NotingDelegate` that gives section 0 a header 20 high and a footer, and writes
 * to `log`. Tests clear `log` at each step they check, then compare it with the exact expected
 * lines. Taps and drags go through a touch driver on the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/lists/UITableView.h"
#include "tests/platform/uikit/lists/TableTestSupport.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/TouchDriver.h"

// What the delegate hears: rows, headers and footers displayed and ended,
// on a reload and when the data source changes; selection by a tap.
namespace platform {
namespace {

using namespace tablesupport;

class UITableViewDisplayTest : public morvik::testing::MainLoopTest {
protected:
  UITableViewDisplayTest() {
    window->setHidden(false);
    window->addSubview(table);
    table->setRowHeight(56);
    table->setDelegate(delegate);
    delegate->headers = {make<UITableViewHeaderFooterView>()};
    delegate->headerHeights = {20};
    delegate->footers = {make<UITableViewHeaderFooterView>()};
  }

  // Member order matters: `log` comes before `delegate`, which binds to it, and `window` comes
  // before `finger`, which is built from it.
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 320, 800});
  std::shared_ptr<UITableView> table = make<UITableView>(CGRect{0, 0, 320, 600});
  Log log;
  std::shared_ptr<NotingDelegate> delegate = std::make_shared<NotingDelegate>(log);
  morvik::testing::TouchDriver finger{window};
};

TEST_F(UITableViewDisplayTest, AReloadEndsEveryRowHeaderAndFooterBeforeTheNewOnesShow) {
  auto rows = std::make_shared<KeptRows>(
      std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{make<UITableViewCell>(), make<UITableViewCell>()}});
  table->setDataSource(rows);
  table->layoutIfNeeded();
  // One section gives header, rows in order, then footer.
  EXPECT_EQ(log, (Log{"willDisplay header 0", "willDisplay cell 0.0", "willDisplay cell 0.1", "willDisplay footer 0"}));

  log.clear();
  // Keeps only the old second cell, which becomes row 0.0 after the reload.
  rows->sections = {{rows->sections[0][1]}};
  table->reloadData();
  EXPECT_TRUE(log.empty()) << "nothing happens before the layout";
  table->layoutIfNeeded();
  // Every old header, row and footer is ended under its old index path before any new one is
  // shown.
  EXPECT_EQ(log,
            (Log{"didEndDisplaying header 0", "didEndDisplaying cell 0.0", "didEndDisplaying cell 0.1",
                 "didEndDisplaying footer 0", "willDisplay header 0", "willDisplay cell 0.0", "willDisplay footer 0"}));
  EXPECT_EQ(table->visibleCells(), rows->sections[0]);
}

TEST_F(UITableViewDisplayTest, ANewDataSourceEndsTheRowsShownAtOnceWhileTheDelegateStillHearsIt) {
  auto rows =
      std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{make<UITableViewCell>()}});
  table->setDataSource(rows);
  table->layoutIfNeeded();
  const auto shown = table->visibleCells();
  log.clear();

  auto other = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{});
  // Setting a different source ends what is shown right away, with no layout, and takes the cell
  // out of the table.
  table->setDataSource(other);
  EXPECT_EQ(log, (Log{"didEndDisplaying header 0", "didEndDisplaying cell 0.0", "didEndDisplaying footer 0"}));
  EXPECT_EQ(shown[0]->superview(), nullptr);

  // The same source again is no change; the new one has no sections.
  log.clear();
  // Setting the same source again produces no notices, and with no sections the content height is
  // 0.
  table->setDataSource(other);
  table->layoutIfNeeded();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(table->contentSize().height, 0);
}

// Hands the table another data source when it is told the first row shows.
class SwappingDelegate : public NotingDelegate {
public:
  using NotingDelegate::NotingDelegate;
  void willDisplayCell(UITableView& tableView, const std::shared_ptr<UITableViewCell>& cell,
                       IndexPath indexPath) override {
    NotingDelegate::willDisplayCell(tableView, cell, indexPath);
    // `std::exchange` clears `nextSource`, so the swap happens once; the new source's own first
    // row does not swap again.
    if (const auto next = std::exchange(nextSource, nullptr)) {
      tableView.setDataSource(next);
    }
  }
  std::shared_ptr<UITableViewDataSource> nextSource;
};

TEST_F(UITableViewDisplayTest, ASourceChangedFromADisplayNoticeEndsTheOldRowsAndOnlyTheNewOnesShow) {
  auto swapping = std::make_shared<SwappingDelegate>(log);
  table->setDelegate(swapping);
  auto first = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{
      {make<UITableViewCell>(), make<UITableViewCell>()}, {make<UITableViewCell>()}});
  auto second =
      std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{make<UITableViewCell>()}});
  swapping->nextSource = second;
  table->setDataSource(first);

  table->layoutIfNeeded();
  table->layoutIfNeeded();

  // Only two notices are logged: row 0.0 of the first source, then row 0.0 of the second.
  // `SwappingDelegate` has no headers or footers set, so none are noted.
  EXPECT_EQ(log, (Log{"willDisplay cell 0.0", "willDisplay cell 0.0"}));
  EXPECT_EQ(table->subviews(), (std::vector<std::shared_ptr<UIView>>{second->sections[0][0]}));
  EXPECT_EQ(table->visibleCells(), second->sections[0]);
  // One row at the fixture's row height of 56.
  EXPECT_EQ(table->contentSize().height, 56);
}

TEST_F(UITableViewDisplayTest, ATapSelectsTheRowUnlessSelectionIsOffAndADragSelectsNothing) {
  auto rows = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{
      {make<UITableViewCell>(), make<UITableViewCell>(), make<UITableViewCell>()}});
  table->setDataSource(rows);
  table->layoutIfNeeded();
  log.clear();

  // y = 20 (header) + 56 (first row) + 10 lands inside the second row.
  finger.tap({100, 20 + 56 + 10});  // on the second row, under the header
  EXPECT_EQ(log, (Log{"didSelect 0.1"}));
  // `IndexPath{1, 0}` is the path the log writes as "0.1", so its braces take the row first.
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 0}));
  EXPECT_TRUE(rows->sections[0][1]->isSelected());

  table->deselectRow(IndexPath{1, 0}, true);
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_FALSE(rows->sections[0][1]->isSelected());

  log.clear();
  // Bouncing lets a vertical drag pan even though the rows fit. The finger goes down 50 points and
  // back before lifting, and no selection follows.
  table->setAlwaysBounceVertical(true);
  finger.touchDown({100, 30});
  finger.move({100, 80});
  finger.move({100, 30});
  finger.lift(CGPoint{0, 0});
  EXPECT_TRUE(log.empty()) << "the scroll view's pan took the touch";

  // With selection off, a tap on a row neither notifies the delegate nor selects the row.
  table->setAllowsSelection(false);
  finger.tap({100, 30});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

}  // namespace
}  // namespace platform
