#pragma once

#include <string>

#include "platform/uikit/UIView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"

namespace morvik {

// Placeholder rows in tables and collection views. While skeletonised, a
// table or collection whose own data source describes placeholder rows
// (SkeletonTableViewDataSource, SkeletonCollectionViewDataSource) shows
// them through a stand-in data source (and, for a table whose delegate
// names headers and footers, a stand-in delegate) that the view keeps;
// hiding puts the own ones back. Any other view is left alone, and so is
// every view when the process runs under the platform's test runner
// ("XCTestConfigurationFilePath" in its environment). Main thread only.
struct CollectionSkeleton {
  static inline const std::string testEnvironmentKey = "XCTestConfigurationFilePath";

  // Whether the view is a table or a collection view, whose rows the
  // skeleton swaps.
  static bool isCollection(const platform::UIView& view);

  // Status on, the stand-ins in, touches and scrolling off (when the view
  // asks for it).
  static void addDummyDataSourceIfNeeded(platform::UIView& view);
  // Reloads the stand-in's rows, or puts it in.
  static void updateDummyDataSourceIfNeeded(platform::UIView& view);
  // Status off, the skeletons of the cells, headers and footers shown off,
  // the own data source, delegate and row height back (and the rows read
  // again when `reloadAfter`), touches and scrolling as the host had them.
  static void removeDummyDataSourceIfNeeded(platform::UIView& view, bool reloadAfter);

  // The rows a -1 answer stands for: as many as the table's height takes at
  // its row height; as many items as the flow layout's direction takes
  // (none for another layout). 0 where no sound count exists (a size of 0).
  static int estimatedNumberOfRows(const platform::UITableView& tableView);
  static int estimatedNumberOfRows(const platform::UICollectionView& collectionView);

  // Shows the skeleton of the active `list` on a cell, header or footer it
  // is given, as that element's own root.
  static void showSkeletonOnElement(const platform::UIView& list, platform::UIView& element);
};

}  // namespace morvik
