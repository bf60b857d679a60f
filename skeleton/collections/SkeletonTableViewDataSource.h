#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/IndexPath.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// What a table's own data source tells the skeleton about placeholder rows.
class SkeletonTableViewDataSource {
public:
  // Fills the visible height with rows.
  static constexpr int automaticNumberOfRows = -1;

  virtual ~SkeletonTableViewDataSource() = default;

  virtual int numberOfSkeletonSections(platform::UITableView& tableView) = 0;
  // `automaticNumberOfRows` for as many as the table's height takes.
  virtual int numberOfSkeletonRows(platform::UITableView& tableView, int section) = 0;
  virtual std::string skeletonCellIdentifier(platform::UITableView& tableView, platform::IndexPath indexPath) = 0;
  // A cell the source makes itself; null: one is dequeued by identifier.
  virtual std::shared_ptr<platform::UITableViewCell> skeletonCell(platform::UITableView&, platform::IndexPath) {
    return nullptr;
  }
  // Adjusts a placeholder cell before its skeleton shows.
  virtual void prepareSkeletonCell(platform::UITableView&, platform::UITableViewCell&, platform::IndexPath) {}
};

// What a table's own delegate tells the skeleton about section headers and
// footers: the reuse identifier of each, none for no view.
class SkeletonTableViewDelegate {
public:
  virtual ~SkeletonTableViewDelegate() = default;

  virtual std::optional<std::string> skeletonHeaderIdentifier(platform::UITableView&, int /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<std::string> skeletonFooterIdentifier(platform::UITableView&, int /*section*/) {
    return std::nullopt;
  }
};

}  // namespace morvik
