#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"
#include "tests/platform/uikit/lists/TableTestSupport.h"
#include "tests/support/FixedAdvanceTextEngine.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"

// Rows measured exactly: fixed heights, or cells fitted at the table's
// width with every constraint that bears on them; the content size is the
// sum, ready right after a reload and one layout.
namespace platform {
namespace {

using namespace tablesupport;
using morvik::testing::OSLogCapture;

// A cell whose label wraps `words` words of four letters (system font of
// 10 under the fixed-advance engine: 5 points a character, lines of 12),
// 12 points from every side.
std::shared_ptr<UITableViewCell> textCell(int words) {
  auto cell = make<UITableViewCell>();
  auto label = make<UILabel>();
  std::string text;
  for (int word = 0; word < words; ++word) {
    text += word == 0 ? "abcd" : " abcd";
  }
  label->setText(text);
  label->setFont(UIFont::systemFont(10));
  label->setNumberOfLines(0);
  pin(label, cell->contentView(), 12);
  return cell;
}

// A small content, and a constraint on the cell itself that keeps the row at least 100 high.
std::shared_ptr<UITableViewCell> cellAtLeast100High() {
  auto cell = make<UITableViewCell>();
  auto row = make<UIView>();
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  cell->contentView()->addSubview(row);
  NSLayoutConstraint::activateConstraints({
      row->topAnchor()->constraintEqualToAnchor(cell->contentView()->topAnchor()),
      row->bottomAnchor()->constraintEqualToAnchor(cell->contentView()->bottomAnchor()),
      row->centerXAnchor()->constraintEqualToAnchor(cell->contentView()->centerXAnchor()),
      row->heightAnchor()->constraintGreaterThanOrEqualToConstant(35),
      row->widthAnchor()->constraintEqualToConstant(120),
      cell->heightAnchor()->constraintGreaterThanOrEqualToConstant(100),
  });
  return cell;
}

// Content that needs 152 points of width: a box at least 120 wide, 16 from each side.
std::shared_ptr<UITableViewCell> cellNeedingWidth() {
  auto cell = cellOfHeight(50);
  auto box = make<UIView>();
  pin(box, cell->contentView(), 16);
  box->widthAnchor()->constraintGreaterThanOrEqualToConstant(120)->setActive(true);
  return cell;
}

std::vector<CGRect> rowFrames(const UITableView& table) {
  std::vector<CGRect> frames;
  for (const auto& cell : table.visibleCells()) {
    frames.push_back(cell->frame());
  }
  return frames;
}

// The height a table that sizes itself reads back: its content height.
class ContentHeightTable : public UITableView {
public:
  using UITableView::UITableView;
  void setContentSize(CGSize size) override {
    UITableView::setContentSize(size);
    heightsSet.push_back(size.height);
    invalidateIntrinsicContentSize();
  }
  CGSize intrinsicContentSize() const override { return {UIView::noIntrinsicMetric, contentSize().height}; }

  std::vector<CGFloat> heightsSet;
};

class UITableViewSizingTest : public morvik::testing::MainLoopTest {
protected:
  UITableViewSizingTest() {
    window->setHidden(false);
    window->addSubview(table);
  }

  morvik::testing::ScopedTextEngine textEngine;
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 320, 800});
  std::shared_ptr<UITableView> table = make<UITableView>(CGRect{0, 0, 320, 600});
};

TEST_F(UITableViewSizingTest, FixedRowsHeadersAndFootersAddUpRightAfterReloadAndLayout) {
  Log log;
  auto delegate = std::make_shared<NotingDelegate>(log);
  auto footer = make<UITableViewHeaderFooterView>();
  pin(make<UIView>(), footer->contentView(), 0);
  footer->contentView()->heightAnchor()->constraintEqualToConstant(30)->setActive(true);
  delegate->headers = {make<UIView>()};
  delegate->headerHeights = {20, std::nullopt};
  delegate->footers = {footer};
  auto rows = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{
      {make<UITableViewCell>(), make<UITableViewCell>()}, {make<UITableViewCell>()}});
  table->setRowHeight(74);
  table->setDelegate(delegate);
  table->setDataSource(rows);

  table->reloadData();
  table->layoutIfNeeded();

  // Section 0: header 20, rows 74 + 74, footer 30 (fitted); section 1: one row.
  EXPECT_EQ(table->contentSize(), (CGSize{320, 20 + 74 + 74 + 30 + 74}));
  EXPECT_EQ(rowFrames(*table), (std::vector<CGRect>{{0, 20, 320, 74}, {0, 94, 320, 74}, {0, 198, 320, 74}}));
  EXPECT_EQ(footer->frame(), (CGRect{0, 168, 320, 30}));
  for (const auto& cell : table->visibleCells()) {
    EXPECT_EQ(cell->superview(), table) << "cells are the table's own subviews";
    EXPECT_EQ(cell->contentView()->frame(), cell->bounds());
  }
}

TEST_F(UITableViewSizingTest, SelfSizingRowsCountTheContentAndTheCellsOwnConstraintsAtTheTablesWidth) {
  auto wrapped = textCell(25);
  auto rows = std::make_shared<KeptRows>(
      std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{cellOfHeight(180), cellAtLeast100High(), wrapped}});
  table->setDataSource(rows);
  ASSERT_EQ(table->rowHeight(), UITableView::automaticDimension);

  table->reloadData();
  table->layoutIfNeeded();

  // 25 words in 296 points: 11 a line, so three lines of 12, with 12 above and below.
  EXPECT_EQ(rowFrames(*table), (std::vector<CGRect>{{0, 0, 320, 180}, {0, 180, 320, 100}, {0, 280, 320, 60}}));
  EXPECT_EQ(table->contentSize().height, 340);
  EXPECT_EQ(wrapped->contentView()->subviews()[0]->frame(), (CGRect{12, 12, 296, 36}));

  // A narrower table wraps the text into five lines of five words, without a reload.
  table->setFrame({0, 0, 160, 600});
  table->layoutIfNeeded();
  EXPECT_EQ(table->contentSize(), (CGSize{160, 180 + 100 + 84}));
}

TEST_F(UITableViewSizingTest, TheContentSizeSetterSeesEachExactHeightAndNoEstimate) {
  // A cabinet-like table: one row at a time, its height given by the row's content.
  auto sizing = make<ContentHeightTable>();
  sizing->setTranslatesAutoresizingMaskIntoConstraints(false);
  sizing->setEstimatedRowHeight(44);
  window->addSubview(sizing);
  NSLayoutConstraint::activateConstraints({
      sizing->topAnchor()->constraintEqualToAnchor(window->topAnchor()),
      sizing->leadingAnchor()->constraintEqualToAnchor(window->leadingAnchor()),
      sizing->trailingAnchor()->constraintEqualToAnchor(window->trailingAnchor()),
  });
  auto rows =
      std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{{cellOfHeight(180)}});
  sizing->setDataSource(rows);
  sizing->layoutIfNeeded();
  EXPECT_EQ(sizing->contentSize().height, 180);

  rows->sections = {{cellOfHeight(290)}};
  sizing->reloadData();
  sizing->layoutIfNeeded();
  EXPECT_EQ(sizing->contentSize().height, 290);
  EXPECT_EQ(sizing->frame().size.height, 290) << "the table's own height follows its content in the same pass";

  rows->sections = {{}};
  sizing->reloadData();
  sizing->layoutIfNeeded();
  EXPECT_EQ(sizing->contentSize().height, 0);
  EXPECT_EQ(sizing->heightsSet, (std::vector<CGFloat>{180, 290, 0}));
  EXPECT_EQ(sizing->estimatedRowHeight(), 44);
}

TEST_F(UITableViewSizingTest, AtWidthZeroSelfSizingIsQuietAndTheRealWidthMeasuresAgain) {
  OSLogCapture logs;
  auto early = make<UITableView>();
  auto rows = std::make_shared<KeptRows>(std::vector<std::vector<std::shared_ptr<UITableViewCell>>>{
      {textCell(25), cellOfHeight(180), cellNeedingWidth()}});
  early->setDataSource(rows);

  early->reloadData();
  early->layoutIfNeeded();

  EXPECT_TRUE(std::isfinite(early->contentSize().height));
  EXPECT_GE(early->contentSize().height, 230);
  EXPECT_TRUE(early->visibleCells().empty()) << "no row is shown without a width";
  for (const auto& entry : logs.entries()) {
    ADD_FAILURE() << "logged while measuring at width 0: " << entry.message;
  }

  early->setFrame({0, 0, 320, 400});
  early->layoutIfNeeded();
  EXPECT_EQ(early->contentSize().height, 60 + 180 + 50);
  EXPECT_EQ(early->visibleCells().size(), 3u);
}

}  // namespace
}  // namespace platform
