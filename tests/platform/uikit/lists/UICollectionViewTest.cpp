/*
 * Tests the collection view with flow layouts. The fixture gives the flow 100 by 120 items, builds
 * a 320 by 500 collection on it, registers `CountingCell` as "Cell" and installs `Items`. The
 * tests check how vertical and horizontal flows place cells and size the content, and that a plain
 * base layout places nothing. They also check that cells come back through `prepareForReuse` after
 * a reload, and that supplementary views are asked for by kind and shown only when given.
 * Dequeuing an unregistered identifier raises, and the test catches that through a trap.
 */
#include "platform/uikit/lists/UICollectionView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"

// Collections as the skeletons use them: registration and dequeue of cells
// and of supplementary views by kind, and a simple flow for geometry.
namespace platform {
namespace {

// Counts every `prepareForReuse` call without calling the base, so `preparations` is exactly the
// number of reuses.
class CountingCell : public UICollectionViewCell {
public:
  using UICollectionViewCell::UICollectionViewCell;
  void prepareForReuse() override { ++preparations; }
  int preparations = 0;
};

// `items` items per section, dequeued as "Cell"; headers as the test says.
class Items : public UICollectionViewDataSource {
public:
  // One section for each entry of `items`, each entry being that section's item count; the default
  // {5} is one section of five.
  std::optional<int> numberOfSections(UICollectionView&) override { return static_cast<int>(items.size()); }
  int numberOfItemsInSection(UICollectionView&, int section) override {
    return items[static_cast<std::size_t>(section)];
  }
  std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view, IndexPath indexPath) override {
    return view.dequeueReusableCell("Cell", indexPath);
  }
  std::optional<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
      UICollectionView& view, const std::string& kind, IndexPath indexPath) override {
    // Records every request, including ones it declines, so a test can see which kinds and
    // sections the collection asked about.
    asked.push_back(kind + " " + std::to_string(indexPath.section));
    // `nullopt` means the source does not answer at all. The nullptr below is an answer of nil for
    // sections other than 0.
    if (!givesHeaders) {
      return std::nullopt;
    }
    if (indexPath.section == 0) {
      return view.dequeueReusableSupplementaryView(kind, "Header", indexPath);
    }
    return nullptr;
  }

  std::vector<int> items{5};
  bool givesHeaders = false;
  std::vector<std::string> asked;
};

class UICollectionViewTest : public morvik::testing::MainLoopTest {
protected:
  // Item size is set before any layout runs. The cell class is registered before the data source
  // is set, so "Cell" dequeues can succeed at the first layout.
  UICollectionViewTest() {
    layout->setItemSize({100, 120});
    collection->registerCell<CountingCell>("Cell");
    collection->setDataSource(items);
  }

  std::vector<CGRect> cellFrames() const {
    std::vector<CGRect> frames;
    for (const auto& cell : collection->visibleCells()) {
      frames.push_back(cell->frame());
    }
    return frames;
  }

  std::shared_ptr<UICollectionViewFlowLayout> layout = make<UICollectionViewFlowLayout>();
  // `layout` is declared above `collection`, so it is already built when the collection is made
  // with it.
  std::shared_ptr<UICollectionView> collection = make<UICollectionView>(CGRect{0, 0, 320, 500}, layout);
  std::shared_ptr<Items> items = std::make_shared<Items>();
};

TEST_F(UICollectionViewTest, AVerticalFlowFillsRowsAndAHorizontalOneFillsColumns) {
  ASSERT_EQ(collection->collectionViewLayout(), layout);
  EXPECT_EQ(layout->collectionView(), collection);
  EXPECT_EQ(layout->scrollDirection(), UICollectionViewScrollDirection::vertical);
  EXPECT_EQ(layout->itemSize(), (CGSize{100, 120}));

  // The vertical flow puts items at x 0, 110 and 220 (100 wide, 10 apart) and starts the second
  // row at y 130 (120 + 10). For five items that gives a content height of 120 + 10 + 120 = 250.
  collection->layoutIfNeeded();
  // Three of 100 with 10 between fit in 320.
  EXPECT_EQ(cellFrames(),
            (std::vector<CGRect>{
                {0, 0, 100, 120}, {110, 0, 100, 120}, {220, 0, 100, 120}, {0, 130, 100, 120}, {110, 130, 100, 120}}));
  EXPECT_EQ(collection->contentSize(), (CGSize{320, 250}));

  // A new layout places the same cells again, without asking for them.
  const auto cells = collection->visibleCells();
  // Sideways, columns fill top to bottom in 500 points: y 0, 130 and 260 fit, but a fourth at 390
  // would end at 510. Two columns give a width of 100 + 10 + 100 = 210, and the height stays the
  // collection's 500.
  auto horizontal = make<UICollectionViewFlowLayout>();
  horizontal->setScrollDirection(UICollectionViewScrollDirection::horizontal);
  horizontal->setItemSize({100, 120});
  collection->setCollectionViewLayout(horizontal);
  collection->layoutIfNeeded();
  EXPECT_EQ(collection->visibleCells(), cells);
  EXPECT_EQ(cellFrames(),
            (std::vector<CGRect>{
                {0, 0, 100, 120}, {0, 130, 100, 120}, {0, 260, 100, 120}, {110, 0, 100, 120}, {110, 130, 100, 120}}));
  EXPECT_EQ(collection->contentSize(), (CGSize{210, 500}));
}

TEST_F(UICollectionViewTest, ALayoutOfAnotherClassPlacesNothingAndAsksForNothing) {
  // With the base layout class the data source still reports five items, yet no cell is placed and
  // the content size is zero.
  collection->setCollectionViewLayout(make<UICollectionViewLayout>());
  collection->layoutIfNeeded();
  EXPECT_EQ(collection->numberOfItemsInSection(0), 5);
  EXPECT_TRUE(collection->visibleCells().empty());
  EXPECT_EQ(collection->contentSize(), CGSize::zero());
}

TEST_F(UICollectionViewTest, CellsAreMadeFromTheirClassAndReusedAfterAReload) {
  collection->layoutIfNeeded();
  const auto first = collection->visibleCells();
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0]->reuseIdentifier(), "Cell");
  EXPECT_EQ(first[0]->contentView()->superview(), first[0]);

  // Shrinking to two items and reloading: each cell now shown is one of the first five and was
  // prepared exactly once.
  items->items = {2};
  collection->reloadData();
  collection->layoutIfNeeded();
  for (const auto& cell : collection->visibleCells()) {
    EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end()) << "a cell set aside came back";
    EXPECT_EQ(std::static_pointer_cast<CountingCell>(cell)->preparations, 1);
  }
}

TEST_F(UICollectionViewTest, SupplementaryViewsComeByKindWhenTheSourceGivesThemAndNoneOtherwise) {
  // A header reference size of {0, 40} in a vertical flow gives each header the full width of 320
  // and a height of 40.
  layout->setHeaderReferenceSize({0, 40});
  items->items = {1, 1};
  collection->layoutIfNeeded();
  EXPECT_EQ(items->asked, (std::vector<std::string>{"UICollectionElementKindSectionHeader 0",
                                                    "UICollectionElementKindSectionHeader 1"}));
  // While the source declines, the only subviews are the two cells.
  EXPECT_EQ(collection->subviews().size(), 2u) << "a source that does not answer gives no header";

  // The header kind is registered before `givesHeaders` is turned on, because section 0's answer
  // dequeues it.
  collection->registerSupplementaryView<UICollectionReusableView>(UICollectionView::elementKindSectionHeader, "Header");
  items->givesHeaders = true;
  collection->reloadData();
  collection->layoutIfNeeded();
  // Section 0 has its header, section 1's answer was nil.
  ASSERT_EQ(collection->subviews().size(), 3u);
  const auto header = std::dynamic_pointer_cast<UICollectionReusableView>(collection->subviews()[0]);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->reuseIdentifier(), "Header");
  EXPECT_EQ(header->frame(), (CGRect{0, 0, 320, 40}));
  // Section 1 got nil, yet its 40 points are still reserved: 40 header + 120 cell + 40 = 200 for
  // section 1's cell.
  EXPECT_EQ(cellFrames(), (std::vector<CGRect>{{0, 40, 100, 120}, {0, 200, 100, 120}}));
}

TEST_F(UICollectionViewTest, DequeuesWithoutARegistrationRaise) {
  // While the trap is in scope, a raise reaches `EXPECT_THROW` as `NSExceptionRaised`.
  morvik::testing::FatalErrorTrap trap;
  EXPECT_THROW(collection->dequeueReusableCell("Unknown", IndexPath{}), morvik::testing::NSExceptionRaised);
  // Nothing is registered for the footer kind in this fixture, so this dequeue raises too.
  EXPECT_THROW(
      collection->dequeueReusableSupplementaryView(UICollectionView::elementKindSectionFooter, "Header", IndexPath{}),
      morvik::testing::NSExceptionRaised);
}

}  // namespace
}  // namespace platform
