#pragma once

#include <memory>

#include "platform/uikit/lists/UITableViewDelegate.h"
#include "skeleton/collections/SkeletonTableViewDataSource.h"

namespace morvik {

// The delegate a table has while skeletonised: section headers and footers
// of the identifiers its own delegate names, each shown with the table's
// skeleton; a cell, header or footer leaving the screen drops its skeleton
// and the own delegate hears of it. It answers nothing else. The own
// delegate is held weakly.
class SkeletonCollectionDelegate : public platform::UITableViewDelegate {
public:
  explicit SkeletonCollectionDelegate(const std::shared_ptr<SkeletonTableViewDelegate>& original);

  const std::weak_ptr<SkeletonTableViewDelegate> originalTableViewDelegate;

  std::shared_ptr<platform::UIView> viewForHeaderInSection(platform::UITableView& tableView, int section) override;
  std::shared_ptr<platform::UIView> viewForFooterInSection(platform::UITableView& tableView, int section) override;

  void didEndDisplayingHeaderView(platform::UITableView& tableView, const std::shared_ptr<platform::UIView>& view,
                                  int section) override;
  void didEndDisplayingFooterView(platform::UITableView& tableView, const std::shared_ptr<platform::UIView>& view,
                                  int section) override;
  void didEndDisplayingCell(platform::UITableView& tableView, const std::shared_ptr<platform::UITableViewCell>& cell,
                            platform::IndexPath indexPath) override;

private:
  // The own delegate as the table's kind of delegate, to pass notices on.
  std::shared_ptr<platform::UITableViewDelegate> original() const;
};

}  // namespace morvik
