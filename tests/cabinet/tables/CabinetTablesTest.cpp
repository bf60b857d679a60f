// The table and the bottom spacer row the cabinet's second page uses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cabinet/tables/IntrinsicTableView.h"
#include "cabinet/tables/SafeAreaBottomTableViewCell.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/lists/UITableViewDataSource.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// Rows of fixed heights: the spacer row last.
class Rows final : public platform::UITableViewDataSource {
public:
  // Provides `count` rows of height 50, followed by one spacer row.
  explicit Rows(int count) : count_(count) {}

  // The extra row is the spacer, so three rows report four.
  int numberOfRowsInSection(platform::UITableView&, int) override { return count_ + 1; }
  std::shared_ptr<platform::UITableViewCell> cellForRowAt(platform::UITableView&, platform::IndexPath path) override {
    if (path.row == count_) return platform::make<SafeAreaBottomTableViewCell>();
    auto cell = platform::make<platform::UITableViewCell>();
    // The 50-point height is pinned on the content view, so each ordinary row is exactly 50 high.
    cell->contentView()->heightAnchor()->constraintEqualToConstant(50)->setActive(true);
    return cell;
  }

private:
  int count_;
};

class CabinetTablesTest : public testing::SdkTest {};

// Only top, leading and trailing are pinned, so the table's height comes from its intrinsic size:
// 3 × 50 + 34 = 184.
TEST_F(CabinetTablesTest, ATableIsAsHighAsItsRowsAndTheSpacerAddsThirtyFour) {
  const auto screen = platform::make<platform::UIView>(platform::CGRect{0, 0, 375, 800});
  const auto table = platform::make<IntrinsicTableView>();
  const auto rows = std::make_shared<Rows>(3);
  table->setDataSource(rows);
  table->setTranslatesAutoresizingMaskIntoConstraints(false);
  screen->addSubview(table);
  platform::NSLayoutConstraint::activateConstraints(
      {table->topAnchor()->constraintEqualToAnchor(screen->topAnchor()),
       table->leadingAnchor()->constraintEqualToAnchor(screen->leadingAnchor()),
       table->trailingAnchor()->constraintEqualToAnchor(screen->trailingAnchor())});
  screen->layoutIfNeeded();
  screen->layoutIfNeeded();

  // The width is not intrinsic; it comes from the leading and trailing constraints.
  EXPECT_EQ(table->intrinsicContentSize().width, platform::UIView::noIntrinsicMetric);
  EXPECT_EQ(table->frame().size.height, 3 * 50 + 34);

  const auto spacer = platform::make<SafeAreaBottomTableViewCell>();
  EXPECT_EQ(spacer->reuseIdentifier(), "SafeAreaBottomTableViewCell");
  EXPECT_EQ(spacer->selectionStyle(), platform::UITableViewCellSelectionStyle::none);
  // The spacer cannot be selected and has a clear background, so it adds height without showing
  // anything.
  EXPECT_EQ(spacer->backgroundColor(), platform::UIColor::clear());
}

}  // namespace
}  // namespace morvik
