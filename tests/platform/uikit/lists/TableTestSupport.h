/*
 * Shared helpers for the table tests. `describe` formats an index path the way the log strings
 * spell it, and `pin` and `cellOfHeight` build cells whose height comes from constraints.
 * `KeptRows` serves cells the test built and can replace between reloads, while `DequeuedRows`
 * asks the table to dequeue under one identifier. `NotingDelegate` appends a line to a
 * caller-owned `Log` for every display notice and selection. It also hands out header and footer
 * views and header heights from public vectors, answering nothing for sections past their ends.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/lists/UITableView.h"

// Rows and listeners shared by the table tests.
namespace platform::tablesupport {

using Log = std::vector<std::string>;

// Section first, then row: section 0, row 1 gives "0.1", the form every expected log line uses.
inline std::string describe(IndexPath indexPath) {
  return std::to_string(indexPath.section) + "." + std::to_string(indexPath.row);
}

// Autoresizing translation is turned off so only the four edge constraints place the view.
// Trailing and bottom take `-inset` because they run from the view's edge toward the container's;
// with inset 12 in a 320-wide container the view is 296 wide.
inline void pin(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& container, CGFloat inset) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The view joins the container before activation, so each constraint links views already in one
  // hierarchy.
  container->addSubview(view);
  NSLayoutConstraint::activateConstraints({
      view->leadingAnchor()->constraintEqualToAnchor(container->leadingAnchor(), inset),
      view->trailingAnchor()->constraintEqualToAnchor(container->trailingAnchor(), -inset),
      view->topAnchor()->constraintEqualToAnchor(container->topAnchor(), inset),
      view->bottomAnchor()->constraintEqualToAnchor(container->bottomAnchor(), -inset),
  });
}

// A cell whose content is a box of a fixed height, pinned to the content view.
inline std::shared_ptr<UITableViewCell> cellOfHeight(CGFloat height) {
  auto cell = make<UITableViewCell>();
  auto box = make<UIView>();
  pin(box, cell->contentView(), 0);
  // With the box pinned at 0 on every side, the content view is exactly `height` tall, which is
  // what self-sizing reads back.
  box->heightAnchor()->constraintEqualToConstant(height)->setActive(true);
  return cell;
}

// The rows of each section given as cells the source keeps, as a host that
// builds its rows itself does.
class KeptRows : public UITableViewDataSource {
public:
  // Takes the nested vector by value and moves it in; the outer vector is the sections, each inner
  // one that section's rows.
  explicit KeptRows(std::vector<std::vector<std::shared_ptr<UITableViewCell>>> rows) : sections(std::move(rows)) {}

  // Counts are read from `sections` on each call, so a test can reassign it, call `reloadData`,
  // and the next layout sees the new shape.
  std::optional<int> numberOfSections(UITableView&) override { return static_cast<int>(sections.size()); }
  int numberOfRowsInSection(UITableView&, int section) override {
    return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
  }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, IndexPath indexPath) override {
    // Returns the same kept object each time, so tests can compare the table's `visibleCells` with
    // these pointers by identity.
    return sections[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
  }

  std::vector<std::vector<std::shared_ptr<UITableViewCell>>> sections;
};

// One section of `rows` cells dequeued under `identifier`.
class DequeuedRows : public UITableViewDataSource {
public:
  DequeuedRows(int count, std::string reuseIdentifier) : rows(count), identifier(std::move(reuseIdentifier)) {}

  // Every section asked about gets `rows`; the section index is ignored.
  int numberOfRowsInSection(UITableView&, int) override { return rows; }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView, IndexPath indexPath) override {
    // Uses the index-path dequeue, so the identifier must be registered with the table first.
    return tableView.dequeueReusableCell(identifier, indexPath);
  }

  int rows;
  std::string identifier;
};

// Notes every display notice and selection; gives sections the header and
// footer views set in `headers` and `footers`.
class NotingDelegate : public UITableViewDelegate {
public:
  // Holds only a reference to the log, which must outlive the delegate; the fixtures declare the
  // log before the delegate for that reason.
  explicit NotingDelegate(Log& log) : log_(log) {}

  void willDisplayCell(UITableView&, const std::shared_ptr<UITableViewCell>&, IndexPath indexPath) override {
    log_.push_back("willDisplay cell " + describe(indexPath));
  }
  void didEndDisplayingCell(UITableView&, const std::shared_ptr<UITableViewCell>&, IndexPath indexPath) override {
    log_.push_back("didEndDisplaying cell " + describe(indexPath));
  }
  void willDisplayHeaderView(UITableView&, const std::shared_ptr<UIView>&, int section) override {
    log_.push_back("willDisplay header " + std::to_string(section));
  }
  void didEndDisplayingHeaderView(UITableView&, const std::shared_ptr<UIView>&, int section) override {
    log_.push_back("didEndDisplaying header " + std::to_string(section));
  }
  void willDisplayFooterView(UITableView&, const std::shared_ptr<UIView>&, int section) override {
    log_.push_back("willDisplay footer " + std::to_string(section));
  }
  void didEndDisplayingFooterView(UITableView&, const std::shared_ptr<UIView>&, int section) override {
    log_.push_back("didEndDisplaying footer " + std::to_string(section));
  }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int section) override {
    return viewAt(headers, section);
  }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int section) override {
    // A section past the vector, or an entry left as `nullopt` (as in {20, nullopt}), gives no
    // height.
    return section < static_cast<int>(headerHeights.size()) ? headerHeights[static_cast<std::size_t>(section)]
                                                            : std::nullopt;
  }
  std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int section) override {
    return viewAt(footers, section);
  }
  void didSelectRowAt(UITableView&, IndexPath indexPath) override {
    log_.push_back("didSelect " + describe(indexPath));
  }

  std::vector<std::shared_ptr<UIView>> headers;
  std::vector<std::optional<CGFloat>> headerHeights;
  std::vector<std::shared_ptr<UIView>> footers;

private:
  // Past the end of the vector the answer is nullptr, so setting a view for section 0 only leaves
  // later sections without one.
  static std::shared_ptr<UIView> viewAt(const std::vector<std::shared_ptr<UIView>>& views, int section) {
    return section < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(section)] : nullptr;
  }

  Log& log_;
};

}  // namespace platform::tablesupport
