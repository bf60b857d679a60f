/*
 * Tests how a table makes, pools and hands out cells and header-footer views again. The fixture is
 * a bare 320 by 600 table. A cell or view made from a registered class carries its identifier.
 * Whatever leaves on a reload is set aside under that identifier and handed out again after one
 * `prepareForReuse`. The index-path dequeue raises for an unknown identifier while the plain one
 * returns nil.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/uikit/lists/UITableView.h"
#include "tests/platform/uikit/lists/TableTestSupport.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"

// Cells and header-footer views made from their registered class, set aside
// when they leave and handed out again after `prepareForReuse`.
namespace platform {
namespace {

using namespace tablesupport;

class CountingCell : public UITableViewCell {
public:
  using UITableViewCell::UITableViewCell;
  // Calls the base first, so what the base resets on reuse still happens; the test checks that
  // selection is cleared.
  void prepareForReuse() override {
    UITableViewCell::prepareForReuse();
    ++preparations;
  }
  int preparations = 0;
};

class CountingHeader : public UITableViewHeaderFooterView {
public:
  using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
  // Counts without calling the base.
  void prepareForReuse() override { ++preparations; }
  int preparations = 0;
};

class UITableViewReuseTest : public morvik::testing::MainLoopTest {
protected:
  std::shared_ptr<UITableView> table = make<UITableView>(CGRect{0, 0, 320, 600});
};

TEST_F(UITableViewReuseTest, ARegisteredCellIsMadeWithItsIdentifierThenReusedAfterItLeaves) {
  table->registerCell<CountingCell>("VornsAppCell");
  auto rows = std::make_shared<DequeuedRows>(2, "VornsAppCell");
  table->setDataSource(rows);
  table->layoutIfNeeded();
  const auto first = table->visibleCells();
  ASSERT_EQ(first.size(), 2u);
  for (const auto& cell : first) {
    ASSERT_NE(std::dynamic_pointer_cast<CountingCell>(cell), nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "VornsAppCell");
    EXPECT_EQ(cell->style(), UITableViewCellStyle::defaultStyle);
  }
  // Selected before the reload, to show that reuse clears it.
  first[0]->setSelected(true);

  table->reloadData();
  table->layoutIfNeeded();

  // Both came back from the pool, each prepared once, and the pool is empty again.
  const auto second = table->visibleCells();
  ASSERT_EQ(second.size(), 2u);
  for (const auto& cell : second) {
    // Both rows reuse the first pair, each cell once, and neither is made new.
    EXPECT_TRUE(cell == first[0] || cell == first[1]);
    EXPECT_EQ(std::dynamic_pointer_cast<CountingCell>(cell)->preparations, 1);
    EXPECT_FALSE(cell->isSelected());
  }
  EXPECT_NE(second[0], second[1]);
  // Both pooled cells are in use again, so this plain dequeue builds a fresh cell that is in no
  // view.
  EXPECT_EQ(table->dequeueReusableCell("VornsAppCell")->superview(), nullptr) << "a new one, none set aside";
}

TEST_F(UITableViewReuseTest, WithoutRegistrationTheIndexPathDequeueRaisesAndThePlainOneAnswersNil) {
  EXPECT_EQ(table->dequeueReusableCell("Unknown"), nullptr);
  EXPECT_EQ(table->dequeueReusableHeaderFooterView("Unknown"), nullptr);

  morvik::testing::FatalErrorTrap trap;
  try {
    // The index-path dequeue raises `NSInternalInconsistencyException` with the identifier in its
    // reason, unlike the plain form above.
    table->dequeueReusableCell("Unknown", IndexPath{0, 0});
    ADD_FAILURE() << "no exception";
  } catch (const morvik::testing::NSExceptionRaised& raised) {
    EXPECT_EQ(raised.exception.name, NSInternalInconsistencyException);
    EXPECT_NE(raised.exception.reason.find("Unknown"), std::string::npos) << raised.exception.reason;
  }
}

TEST_F(UITableViewReuseTest, CellsSetAsideAreHandedOutBeforeNewOnesAndOnlyUnderTheirIdentifier) {
  // A cell the source made itself, with an identifier, is pooled like a dequeued one.
  auto own = make<CountingCell>(UITableViewCellStyle::subtitle, std::string("Own"));
  auto rows = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{own}});
  table->setDataSource(rows);
  table->layoutIfNeeded();
  // One empty section: the cell leaves on the reload and is pooled under "Own".
  rows->sections = {{}};
  table->reloadData();
  table->layoutIfNeeded();

  EXPECT_EQ(table->dequeueReusableCell("Other"), nullptr);
  EXPECT_EQ(table->dequeueReusableCell("Own"), own);
  EXPECT_EQ(own->preparations, 1);
  // The pool held one cell under "Own", already handed out, so this dequeue gets nil.
  EXPECT_EQ(table->dequeueReusableCell("Own"), nullptr);
}

TEST_F(UITableViewReuseTest, HeaderFooterViewsAreMadeFromTheirClassAndReused) {
  table->registerHeaderFooterView<CountingHeader>("Header");
  // A dequeue outside any layout makes a new view from the registered class.
  const auto made = table->dequeueReusableHeaderFooterView("Header");
  ASSERT_NE(std::dynamic_pointer_cast<CountingHeader>(made), nullptr);
  EXPECT_EQ(made->reuseIdentifier(), "Header");

  Log log;
  auto delegate = std::make_shared<NotingDelegate>(log);
  delegate->headers = {made};
  delegate->headerHeights = {30};
  // A section with zero rows, so the only view shown is the header.
  auto rows = std::make_shared<DequeuedRows>(0, "Row");
  table->setDelegate(delegate);
  table->setDataSource(rows);
  table->layoutIfNeeded();
  // Clearing `headers` means that after the reload section 0 has no header view, so `made` leaves
  // and is pooled.
  delegate->headers = {};
  table->reloadData();
  table->layoutIfNeeded();

  EXPECT_EQ(table->dequeueReusableHeaderFooterView("Header"), made);
  EXPECT_EQ(std::dynamic_pointer_cast<CountingHeader>(made)->preparations, 1);
}

}  // namespace
}  // namespace platform
