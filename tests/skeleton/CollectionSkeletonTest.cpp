/*
 * Checks how SkeletonFlow takes over a table or collection while it is skeletonised and hands it
 * back on hide. Showing swaps in the flow's own data source and delegate, which serve placeholder
 * rows from the host's skeleton data source answers, and it turns touches and scrolling off.
 * Hiding restores the host's source, delegate and flags and takes the skeleton off each
 * placeholder. The fixture puts a 390 by 600 table in a shown window, with a row height of 44,
 * PlaceholderCell registered under "placeholder", HeaderView under "header", and HostRows as both
 * source and delegate. show and hide call the flow with solidConfig and no transition.
 */
#include "skeleton/collections/CollectionSkeleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ProcessInfo.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "platform/uikit/text/UILabel.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/collections/SkeletonCollectionViewDataSource.h"
#include "skeleton/collections/SkeletonTableViewDataSource.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::IndexPath;
using platform::make;
using platform::UICollectionView;
using platform::UITableView;
using platform::UITableViewCell;
using platform::UIView;
using Properties = SkeletonViewProperties;

// What a loading row shows: a skeletonable label in a skeletonable cell.
class PlaceholderCell : public UITableViewCell {
public:
  using UITableViewCell::UITableViewCell;

  // Skeletonised along with the cell, this label is what isSkeletonised looks at.
  std::shared_ptr<platform::UILabel> label = make<platform::UILabel>(CGRect{16, 8, 200, 20});

protected:
  // Marks the cell and its label skeletonable once built, so a skeleton reaches the label; the
  // base class's didInit runs first.
  void didInit() override {
    UITableViewCell::didInit();
    contentView()->addSubview(label);
    Properties::setIsSkeletonable(*this, true);
    Properties::setIsSkeletonable(*label, true);
  }
};

class HeaderView : public platform::UITableViewHeaderFooterView {
public:
  using UITableViewHeaderFooterView::UITableViewHeaderFooterView;

protected:
  void didInit() override {
    UITableViewHeaderFooterView::didInit();
    // Held only by the content view, so the title needs no field.
    auto title = make<platform::UILabel>(CGRect{16, 4, 120, 16});
    contentView()->addSubview(title);
    Properties::setIsSkeletonable(*this, true);
    Properties::setIsSkeletonable(*title, true);
  }
};

// A skeleton layer on the label means the skeleton reached into the cell.
bool isSkeletonised(const PlaceholderCell& cell) { return Properties::skeletonLayer(*cell.label).has_value(); }

// A host's table: its own rows, and the placeholder rows it describes.
class HostRows : public platform::UITableViewDataSource,
                 public SkeletonTableViewDataSource,
                 public platform::UITableViewDelegate,
                 public SkeletonTableViewDelegate {
public:
  // Tests set sections, skeletonRows and header before showing; ended records each cell the table
  // stops showing.
  int sections = 1;
  // automaticNumberOfRows leaves the count to the table's frame and row height.
  int skeletonRows = automaticNumberOfRows;
  std::optional<std::string> header;
  std::vector<std::string> ended;

  int numberOfRowsInSection(UITableView&, int) override { return 1; }
  // The host's one row is always the same loaded cell, so ended can tell it apart from
  // placeholders.
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, IndexPath) override { return loaded; }

  int numberOfSkeletonSections(UITableView&) override { return sections; }
  int numberOfSkeletonRows(UITableView&, int) override { return skeletonRows; }
  std::string skeletonCellIdentifier(UITableView&, IndexPath) override { return "placeholder"; }
  std::optional<std::string> skeletonHeaderIdentifier(UITableView&, int) override { return header; }

  void didEndDisplayingCell(UITableView&, const std::shared_ptr<UITableViewCell>& cell, IndexPath) override {
    ended.push_back(cell == loaded ? "loaded" : "placeholder");
  }

  std::shared_ptr<UITableViewCell> loaded = make<UITableViewCell>();
};

// A host whose delegate knows nothing of skeletons, which it need not: its
// own rows are the placeholders' kind of cell, filled.
class FilledRows : public platform::UITableViewDataSource,
                   public SkeletonTableViewDataSource,
                   public platform::UITableViewDelegate {
public:
  static constexpr int rows = 3;

  int numberOfRowsInSection(UITableView&, int) override { return rows; }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, IndexPath indexPath) override {
    // Dequeues under the placeholders' identifier, so the host gets back PlaceholderCells the
    // skeleton may have used; the cast relies on that registration.
    auto cell = std::dynamic_pointer_cast<PlaceholderCell>(table.dequeueReusableCell("placeholder", indexPath));
    cell->label->setText("Row " + std::to_string(indexPath.row));
    return cell;
  }

  int numberOfSkeletonSections(UITableView&) override { return 1; }
  int numberOfSkeletonRows(UITableView&, int) override { return automaticNumberOfRows; }
  std::string skeletonCellIdentifier(UITableView&, IndexPath) override { return "placeholder"; }
};

class CollectionSkeletonTest : public testing::SkeletonTest {
protected:
  // The window is shown first so that layout makes cells, and the registrations come before the
  // source is set. The last layout loads the host's own row before any test runs.
  CollectionSkeletonTest() {
    window->setHidden(false);
    window->addSubview(table);
    Properties::setIsSkeletonable(*table, true);
    table->setRowHeight(44);
    table->registerCell<PlaceholderCell>("placeholder");
    table->registerHeaderFooterView<HeaderView>("header");
    table->setDataSource(host);
    table->setDelegate(host);
    table->layoutIfNeeded();
  }

  void show() { SkeletonFlow::showSkeleton(*table, solidConfig(), false); }
  void hide() { SkeletonFlow::hideSkeleton(*table, true, SkeletonTransitionStyle::none()); }

  // The visible cells of the placeholder class, skipping the host's plain loaded cell.
  std::vector<std::shared_ptr<PlaceholderCell>> placeholderCells() {
    std::vector<std::shared_ptr<PlaceholderCell>> cells;
    for (const auto& cell : table->visibleCells()) {
      if (auto placeholder = std::dynamic_pointer_cast<PlaceholderCell>(cell)) {
        cells.push_back(placeholder);
      }
    }
    return cells;
  }

  std::shared_ptr<platform::UIWindow> window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  std::shared_ptr<UITableView> table = make<UITableView>(CGRect{0, 0, 390, 600});
  std::shared_ptr<HostRows> host = std::make_shared<HostRows>();
};

TEST_F(CollectionSkeletonTest, AutomaticRowsFillTheTableEachShownWithTheSkeleton) {
  // Two sections of automatic rows double the count checked below.
  host->sections = 2;
  show();
  table->layoutIfNeeded();

  const auto cells = placeholderCells();
  EXPECT_EQ(cells.size(), 28U) << "ceil(600 / 44) = 14 rows in each section";
  for (const auto& cell : cells) {
    EXPECT_TRUE(isSkeletonised(*cell));
  }
  EXPECT_EQ(Properties::skeletonStatus(*table), SkeletonStatus::on);
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*table));
}

TEST_F(CollectionSkeletonTest, HidingPutsTheHostsRowsBackAndTakesTheSkeletonOffThePlaceholders) {
  host->skeletonRows = 3;
  show();
  table->layoutIfNeeded();
  const auto cells = placeholderCells();
  ASSERT_EQ(cells.size(), 3U) << "exactly what the host asks for";

  hide();
  table->layoutIfNeeded();

  // Hiding gives back the host's source and delegate; the only cell left is the host's own.
  EXPECT_EQ(table->dataSource(), host);
  EXPECT_EQ(table->delegate(), host);
  EXPECT_EQ(table->visibleCells(), std::vector<std::shared_ptr<UITableViewCell>>{host->loaded});
  EXPECT_EQ(Properties::skeletonStatus(*table), SkeletonStatus::off);
  for (const auto& cell : cells) {
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*cell));
  }
  // The loaded row ends first, as showing replaces it, then the three placeholders end as hiding
  // removes them.
  EXPECT_EQ(host->ended, (std::vector<std::string>{"loaded", "placeholder", "placeholder", "placeholder"}))
      << "the host hears of its own row leaving and of the placeholders leaving";
}

TEST_F(CollectionSkeletonTest, WithADelegateThatKnowsNoSkeletonsTheHostsRowsComeBackBare) {
  // The second pass runs after the first has hidden the skeleton, and with the table taken out of
  // the window.
  for (const bool inWindow : {true, false}) {
    const char* where = inWindow ? "in a window" : "out of one";
    if (!inWindow) {
      table->removeFromSuperview();
    }
    const auto filled = std::make_shared<FilledRows>();
    table->setDataSource(filled);
    table->setDelegate(filled);
    show();
    table->layoutIfNeeded();
    // Fourteen placeholder rows fill the 600-high frame at 44 a row, even though the host has only
    // three rows.
    ASSERT_EQ(placeholderCells().size(), 14U) << where;

    hide();
    table->layoutIfNeeded();
    // A short clock advance lets anything the hide queued on the main loop run before the cells
    // are checked.
    clock.advance(0.01);

    const auto cells = placeholderCells();
    // The host's three rows come back as reused PlaceholderCells, so each must be bare: no
    // skeleton, no extra sublayers on the label, and the system label colour.
    ASSERT_EQ(cells.size(), std::size_t{FilledRows::rows}) << where;
    for (const auto& cell : cells) {
      EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*cell)) << where;
      EXPECT_TRUE(cell->label->layer()->sublayers().empty()) << where << ": no placeholder on a reused row";
      EXPECT_TRUE(cell->label->textColor()->isEqual(*platform::UIColor::label())) << where;
    }
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*table)) << where;
    EXPECT_FALSE(SkeletonHooks::areInstalled()) << where;
  }
}

TEST_F(CollectionSkeletonTest, AnAutomaticRowHeightTakesTheEstimateWhileSkeletonised) {
  struct Case {
    platform::CGFloat rowHeight;
    platform::CGFloat estimated;
    platform::CGFloat whileShown;
  };
  // While shown, an automatic row height takes the estimate of 100 and a fixed 44 stays; hiding
  // restores the height the host set.
  const Case cases[] = {
      {UITableView::automaticDimension, 100, 100},
      {44, 100, 44},
  };
  for (const Case& each : cases) {
    table->setRowHeight(each.rowHeight);
    table->setEstimatedRowHeight(each.estimated);

    show();
    EXPECT_EQ(table->rowHeight(), each.whileShown);
    table->layoutIfNeeded();
    hide();

    EXPECT_EQ(table->rowHeight(), each.rowHeight);
  }
}

TEST_F(CollectionSkeletonTest, RowsHaveASoundCountWhateverTheHeights) {
  struct Case {
    const char* name;
    platform::CGFloat frameHeight;
    platform::CGFloat rowHeight;
    int rows;
  };
  // Frame height over row height, rounded up: 600 at 44 gives 14, and 500 at 100 gives exactly 5
  // with no extra row. A zero row height, an automatic one without an estimate, or a zero frame
  // gives 0 rows.
  const Case cases[] = {
      {"600 at 44", 600, 44, 14},   {"exactly 5", 500, 100, 5},
      {"no row height", 600, 0, 0}, {"automatic without an estimate", 600, UITableView::automaticDimension, 0},
      {"no height", 0, 44, 0},
  };
  for (const Case& each : cases) {
    const auto sized = make<UITableView>(CGRect{0, 0, 390, each.frameHeight});
    sized->setRowHeight(each.rowHeight);
    EXPECT_EQ(CollectionSkeleton::estimatedNumberOfRows(*sized), each.rows) << each.name;
  }
}

TEST_F(CollectionSkeletonTest, UnderThePlatformsTestRunnerTheTableIsLeftAlone) {
  auto& info = platform::ProcessInfo::processInfo();
  // With the test-runner key in the environment, addDummyDataSourceIfNeeded leaves the table
  // untouched; the overlay that was replaced is kept to put back.
  const auto previous = info.setEnvironmentOverlay({{CollectionSkeleton::testEnvironmentKey, "/tmp/run.xctest"}});

  CollectionSkeleton::addDummyDataSourceIfNeeded(*table);
  const bool interaction = table->isUserInteractionEnabled();
  const auto status = Properties::skeletonStatus(*table);
  const auto dataSource = table->dataSource();
  // Restored before the checks, from values read above, so later tests see the usual environment.
  info.setEnvironmentOverlay(previous);

  EXPECT_EQ(dataSource, host);
  EXPECT_EQ(status, SkeletonStatus::off);
  EXPECT_TRUE(interaction);
}

TEST_F(CollectionSkeletonTest, HeadersComeFromARegisteredIdentifierOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> identifier;
    bool hasHeader;
  };
  const Case cases[] = {
      {"none", std::nullopt, false},
      {"not registered", "unknown", false},
      {"registered", "header", true},
  };
  // Shown once. Each case then asks the flow's delegate for a header: with no identifier, with one
  // never registered, and with a registered one, which comes back skeletonised.
  show();
  for (const Case& each : cases) {
    host->header = each.identifier;

    const auto header = table->delegate()->viewForHeaderInSection(*table, 0);

    EXPECT_EQ(header != nullptr, each.hasHeader) << each.name;
    if (header) {
      EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*header)) << each.name;
    }
  }
}

TEST_F(CollectionSkeletonTest, TouchesAndScrollingStopWhileSkeletonisedAndComeBackAsTheHostHadThem) {
  struct Case {
    const char* name;
    bool touches;
    bool scrolling;
  };
  // Every mix of the two flags: both go off while shown, and each comes back as it was.
  const Case cases[] = {
      {"both on", true, true},
      {"scrolling off", true, false},
      {"touches off", false, true},
      {"both off", false, false},
  };
  for (const Case& each : cases) {
    table->setUserInteractionEnabled(each.touches);
    table->setScrollEnabled(each.scrolling);

    show();
    EXPECT_FALSE(table->isUserInteractionEnabled()) << each.name;
    EXPECT_FALSE(table->isScrollEnabled()) << each.name;
    hide();

    EXPECT_EQ(table->isUserInteractionEnabled(), each.touches) << each.name;
    EXPECT_EQ(table->isScrollEnabled(), each.scrolling) << each.name;
  }
}

TEST_F(CollectionSkeletonTest, ATableThatKeepsTouchesWhileSkeletonisedIsLeftAlone) {
  // With this off, showing changes neither flag: touches stay on and scrolling stays off, as the
  // host set them.
  Properties::setIsUserInteractionDisabledWhenSkeletonIsActive(*table, false);
  table->setScrollEnabled(false);

  show();
  EXPECT_TRUE(table->isUserInteractionEnabled());
  EXPECT_FALSE(table->isScrollEnabled());
  hide();

  EXPECT_TRUE(table->isUserInteractionEnabled());
  EXPECT_FALSE(table->isScrollEnabled());
}

TEST_F(CollectionSkeletonTest, AHostSourceThatIsGoneGivesNoRows) {
  show();
  // With the fixture's reference to the host dropped, the table shows no rows at all.
  host.reset();
  table->layoutIfNeeded();

  EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(CollectionSkeletonTest, ASourceWithoutPlaceholderRowsIsLeftInPlace) {
  // Rows only, no placeholders described.
  struct PlainRows : platform::UITableViewDataSource {
    int numberOfRowsInSection(UITableView&, int) override { return 0; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, IndexPath) override { return nullptr; }
  };
  const auto plain = std::make_shared<PlainRows>();
  table->setDataSource(plain);

  show();

  // A source that describes no placeholders is kept, though the table is still marked on.
  EXPECT_EQ(table->dataSource(), plain);
  EXPECT_EQ(Properties::skeletonStatus(*table), SkeletonStatus::on);
}

// --- Collections

class PlaceholderItem : public platform::UICollectionViewCell {
public:
  using UICollectionViewCell::UICollectionViewCell;

protected:
  void didInit() override {
    UICollectionViewCell::didInit();
    // Only the item itself is marked skeletonable; it has no subviews.
    Properties::setIsSkeletonable(*this, true);
  }
};

// The host's collection has no items of its own. Tests set the skeleton item count and which
// supplementary view, if any, it gives, and preparedSupplementaries counts each prepare call.
class HostItems : public platform::UICollectionViewDataSource, public SkeletonCollectionViewDataSource {
public:
  int skeletonItems = automaticNumberOfItems;
  std::optional<std::string> supplementaryIdentifier;
  std::shared_ptr<platform::UICollectionReusableView> ownSupplementary;
  int preparedSupplementaries = 0;

  int numberOfItemsInSection(UICollectionView&, int) override { return 0; }
  std::shared_ptr<platform::UICollectionViewCell> cellForItemAt(UICollectionView& collection,
                                                                IndexPath indexPath) override {
    return collection.dequeueReusableCell("item", indexPath);
  }
  std::optional<std::shared_ptr<platform::UICollectionReusableView>> viewForSupplementaryElementOfKind(
      UICollectionView&, const std::string&, IndexPath) override {
    // With no view of its own this gives nullopt, so the flow's source falls back further.
    return ownSupplementary ? std::optional(ownSupplementary) : std::nullopt;
  }

  int numberOfSkeletonSections(UICollectionView&) override { return 1; }
  int numberOfSkeletonItems(UICollectionView&, int) override { return skeletonItems; }
  std::string skeletonCellIdentifier(UICollectionView&, IndexPath) override { return "item"; }
  std::optional<std::string> skeletonSupplementaryViewIdentifier(UICollectionView&, const std::string&,
                                                                 IndexPath) override {
    return supplementaryIdentifier;
  }
  void prepareSkeletonSupplementaryView(UICollectionView&, platform::UICollectionReusableView&, IndexPath) override {
    ++preparedSupplementaries;
  }
};

// A collection view with a flow layout of one scroll direction and one item size.
std::shared_ptr<UICollectionView> collectionOf(const CGRect& frame, platform::UICollectionViewScrollDirection direction,
                                               platform::CGSize itemSize) {
  auto layout = make<platform::UICollectionViewFlowLayout>();
  layout->setScrollDirection(direction);
  layout->setItemSize(itemSize);
  return make<UICollectionView>(frame, layout);
}

TEST_F(CollectionSkeletonTest, ACollectionFillsItsFlowLayoutsDirection) {
  using Direction = platform::UICollectionViewScrollDirection;
  struct Case {
    const char* name;
    std::shared_ptr<UICollectionView> collection;
    int items;
  };
  // Items fill the scrolling direction, rounded up: vertical, 500 / 120 is 4.17, so 5; horizontal,
  // 390 / 100 is 3.9, so 4. A zero item size, or a layout that is not a flow layout, gives 0.
  const Case cases[] = {
      {"vertical", collectionOf({0, 0, 390, 500}, Direction::vertical, {100, 120}), 5},
      {"horizontal", collectionOf({0, 0, 390, 500}, Direction::horizontal, {100, 120}), 4},
      {"no item size", collectionOf({0, 0, 390, 500}, Direction::vertical, {0, 0}), 0},
      {"another layout", make<UICollectionView>(CGRect{0, 0, 390, 500}, make<platform::UICollectionViewLayout>()), 0},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(CollectionSkeleton::estimatedNumberOfRows(*each.collection), each.items) << each.name;
  }
}

TEST_F(CollectionSkeletonTest, ACollectionShowsPlaceholderItemsAndGetsItsSourceBack) {
  const auto collection =
      collectionOf({0, 0, 390, 500}, platform::UICollectionViewScrollDirection::vertical, {100, 120});
  window->addSubview(collection);
  collection->registerCell<PlaceholderItem>("item");
  const auto items = std::make_shared<HostItems>();
  collection->setDataSource(items);
  collection->setScrollEnabled(false);
  Properties::setIsSkeletonable(*collection, true);

  SkeletonFlow::showSkeleton(*collection, solidConfig(), false);
  collection->layoutIfNeeded();
  // Five items, counted as in the vertical case above, come from the flow's source.
  EXPECT_EQ(collection->numberOfItemsInSection(0), 5);
  for (const auto& cell : collection->visibleCells()) {
    EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*cell));
  }

  // Kept so these cells can be checked once hidden and no longer visible.
  const auto placeholders = collection->visibleCells();
  ASSERT_FALSE(placeholders.empty());

  SkeletonFlow::hideSkeleton(*collection, true, SkeletonTransitionStyle::none());
  collection->layoutIfNeeded();
  EXPECT_EQ(collection->dataSource(), items);
  // The host's own count of zero is back.
  EXPECT_EQ(collection->numberOfItemsInSection(0), 0);
  EXPECT_TRUE(collection->isUserInteractionEnabled());
  EXPECT_FALSE(collection->isScrollEnabled()) << "as the host had it";
  for (const auto& cell : placeholders) {
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*cell)) << "no item waits skeletonised for a dequeue";
    EXPECT_FALSE(Properties::skeletonLayer(*cell).has_value());
  }
}

TEST_F(CollectionSkeletonTest, ASupplementaryViewIsTheSkeletonsTheHostsOwnOrAnEmptyOne) {
  const auto collection =
      collectionOf({0, 0, 390, 500}, platform::UICollectionViewScrollDirection::vertical, {100, 120});
  window->addSubview(collection);
  collection->registerSupplementaryView<platform::UICollectionReusableView>(UICollectionView::elementKindSectionHeader,
                                                                            "placeholder-header");
  const auto items = std::make_shared<HostItems>();
  collection->setDataSource(items);
  Properties::setIsSkeletonable(*collection, true);
  SkeletonFlow::showSkeleton(*collection, solidConfig(), false);
  // The flow's source, kept so each ask goes to it rather than to the host.
  const auto dummy = collection->dataSource();
  const auto ask = [&] {
    return dummy->viewForSupplementaryElementOfKind(*collection, UICollectionView::elementKindSectionHeader, {0, 0});
  };

  items->supplementaryIdentifier = "placeholder-header";
  const auto placeholder = ask();
  ASSERT_TRUE(placeholder && *placeholder);
  EXPECT_EQ((*placeholder)->reuseIdentifier(), "placeholder-header");
  // With an identifier, the view is dequeued under it and the host prepares it once.
  EXPECT_EQ(items->preparedSupplementaries, 1);

  items->supplementaryIdentifier.reset();
  items->ownSupplementary = make<platform::UICollectionReusableView>(CGRect::zero());
  // Without an identifier, the host's own view is passed through.
  EXPECT_EQ(ask(), items->ownSupplementary);

  items->ownSupplementary.reset();
  const auto empty = ask();
  ASSERT_TRUE(empty && *empty);
  // Without either, a new empty view with no reuse identifier is given, so there is still a view.
  EXPECT_FALSE((*empty)->reuseIdentifier().has_value());
  EXPECT_TRUE((*empty)->subviews().empty());
}

}  // namespace
}  // namespace morvik
