/*
 * Builds every row at layout, not only those on screen. A reload first ends the display of the old
 * rows (removing them, telling the delegate, setting them aside for reuse), then loads sections
 * from the data source and delegate, measures them at the bounds width and stacks them in y.
 * layoutSubviews drives this, with needsReload_ and measuredWidth_ deciding how much work runs.
 * rowsGeneration_ lets place notice when a delegate notice ended the rows it is placing. A single
 * touch that begins and ends on a row cell selects it.
 */
#include "platform/uikit/lists/UITableView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/touches/UITouch.h"

namespace platform {
namespace {

[[noreturn]] void raiseInconsistency(std::string reason) {
  NSException{std::string(NSInternalInconsistencyException), std::move(reason)}.raise();
}

}  // namespace

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {}

void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource) {
  // A non-null source that is already set does nothing. Any other value, null included, ends the
  // rows at once and schedules a reload.
  if (dataSource && dataSource_.lock() == dataSource) {
    return;
  }
  endDisplayingAll();
  dataSource_ = dataSource;
  reloadData();
}

std::shared_ptr<UITableViewDelegate> UITableView::delegate() const {
  // Yields null when the scroll view's delegate is not a table view delegate.
  return std::dynamic_pointer_cast<UITableViewDelegate>(UIScrollView::delegate());
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
  UIScrollView::setDelegate(delegate);
}

void UITableView::reloadData() {
  // Deferred, so several calls before a layout cost one load.
  needsReload_ = true;
  setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
  rowHeight_ = height;
  // Forgetting the measured width stops layoutSubviews from skipping the re-measure at an
  // unchanged width.
  measuredWidth_.reset();
  setNeedsLayout();
}

void UITableView::setEditing(bool editing, bool) { editing_ = editing; }

// --- Reuse

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  auto cell = cells_.dequeue(identifier);
  // The queue returns null when nothing is set aside and no class is registered for the
  // identifier.
  if (!cell) {
    raiseInconsistency("unable to dequeue a cell with identifier " + identifier +
                       " - must register a nib or a class for the identifier or connect a prototype cell in a "
                       "storyboard");
  }
  return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier) {
  return cells_.dequeue(identifier);
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterView(
    const std::string& identifier) {
  return headerFooterViews_.dequeue(identifier);
}

void UITableView::setAside(const std::shared_ptr<UIView>& view) {
  if (const auto cell = std::dynamic_pointer_cast<UITableViewCell>(view)) {
    // Views without a reuse identifier are not queued.
    if (cell->reuseIdentifier()) {
      cells_.enqueue(cell, *cell->reuseIdentifier());
    }
  } else if (const auto headerFooter = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view)) {
    if (headerFooter->reuseIdentifier()) {
      headerFooterViews_.enqueue(headerFooter, *headerFooter->reuseIdentifier());
    }
  }
}

// --- Rows

void UITableView::endDisplayingAll() {
  // Keeps the table alive while delegate notices run.
  const auto self = sharedFrom(this);
  // sections_ is emptied before any notice, so code called back from the delegate sees no rows;
  // the loop walks the moved-out copy.
  const auto sections = std::exchange(sections_, {});
  // Tells a place call in progress that its rows have ended.
  ++rowsGeneration_;
  const auto listener = delegate();
  // Views never placed (the table had no width yet) were never displayed.
  const auto end = [&](const std::shared_ptr<UIView>& view, const auto& announce) {
    // Only views that are in this table are removed and announced; views never placed are still
    // set aside.
    if (view->superview().get() == this) {
      view->removeFromSuperview();
      if (listener) {
        announce();
      }
    }
    setAside(view);
  };
  for (std::size_t index = 0; index < sections.size(); ++index) {
    const Section& section = sections[index];
    const int number = static_cast<int>(index);
    if (section.header) {
      end(section.header, [&] { listener->didEndDisplayingHeaderView(*this, section.header, number); });
    }
    for (const Row& row : section.rows) {
      end(row.cell, [&] { listener->didEndDisplayingCell(*this, row.cell, row.indexPath); });
    }
    if (section.footer) {
      end(section.footer, [&] { listener->didEndDisplayingFooterView(*this, section.footer, number); });
    }
  }
  // Forces the next layout to measure.
  measuredWidth_.reset();
}

void UITableView::loadSections() {
  // The old selection's index path may name a different row after a reload.
  selectedRow_.reset();
  const auto source = dataSource();
  if (!source) {
    return;
  }
  const auto listener = delegate();
  // A source that does not answer gets one section. Negative counts clamp to zero, as do row
  // counts below.
  const int sectionCount = std::max(0, source->numberOfSections(*this).value_or(1));
  for (int number = 0; number < sectionCount; ++number) {
    Section section;
    if (listener) {
      section.header = listener->viewForHeaderInSection(*this, number);
      section.headerHeight = listener->heightForHeaderInSection(*this, number);
    }
    const int rowCount = std::max(0, source->numberOfRowsInSection(*this, number));
    for (int row = 0; row < rowCount; ++row) {
      const IndexPath indexPath{row, number};
      auto cell = source->cellForRowAt(*this, indexPath);
      // A null cell raises, reporting the section and then the row.
      if (!cell) {
        raiseInconsistency("UITableView failed to obtain a cell from its dataSource for index path (" +
                           std::to_string(number) + ", " + std::to_string(row) + ")");
      }
      cells_.forget(*cell);
      section.rows.push_back(Row{indexPath, std::move(cell), 0});
    }
    if (listener) {
      section.footer = listener->viewForFooterInSection(*this, number);
      section.footerHeight = listener->heightForFooterInSection(*this, number);
    }
    for (const auto& view : {section.header, section.footer}) {
      if (const auto headerFooter = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view)) {
        headerFooterViews_.forget(*headerFooter);
      }
    }
    sections_.push_back(std::move(section));
  }
}

CGFloat UITableView::fittedHeight(UIView& view, CGFloat width) const {
  // Before the table has a width the content's own constraints could not
  // hold at width 0: the width gives way instead, quietly.
  const UILayoutPriority horizontal = width > 0 ? UILayoutPriority::required() : UILayoutPriority::required() - 1;
  const CGSize fitted = view.systemLayoutSizeFitting({width, 0}, horizontal, UILayoutPriority::fittingSizeLevel());
  // Up to the pixel grid, so that a row never clips the content it was fitted to.
  const CGFloat scale = traitCollection().displayScale > 0 ? traitCollection().displayScale : UIScreen::main()->scale();
  return std::max<CGFloat>(0, ceilToPixels(fitted.height, scale));
}

void UITableView::measure(CGFloat width) {
  // An explicit, non-automatic height wins, clamped at zero. Otherwise the view is fitted, and a
  // missing view counts 0. A 20-point header height with no header view still leaves a 20-point
  // gap in place.
  const auto heightOf = [&](const std::shared_ptr<UIView>& view, std::optional<CGFloat> given) -> CGFloat {
    if (given && *given != automaticDimension) {
      return std::max<CGFloat>(0, *given);
    }
    return view ? fittedHeight(*view, width) : 0;
  };
  for (Section& section : sections_) {
    section.measuredHeaderHeight = heightOf(section.header, section.headerHeight);
    for (Row& row : section.rows) {
      // Only exactly automaticDimension (-1) fits the cell. Any other negative height, such as -5,
      // gives 0.
      row.height = rowHeight_ == automaticDimension ? fittedHeight(*row.cell, width) : std::max<CGFloat>(0, rowHeight_);
    }
    section.measuredFooterHeight = heightOf(section.footer, section.footerHeight);
  }
  // Lets layoutSubviews skip measuring again at this width.
  measuredWidth_ = width;
}

void UITableView::place() {
  const auto self = sharedFrom(this);
  const CGFloat width = bounds().size.width;
  // Without a width no row can be shown as laid out: they are measured, and
  // placed once the table has a width.
  const bool shows = width > 0;
  CGFloat y = 0;
  const auto listener = delegate();
  // A display notice may give the table another data source, which ends
  // these rows: placing stops there, and the next layout shows the new ones.
  const std::vector<Section> sections = sections_;
  const std::uint64_t generation = rowsGeneration_;
  // The frame is set on every pass so that a width change moves views already shown. The notice
  // and addSubview happen only when a view arrives. The lambda returns false when the notice ended
  // the rows.
  const auto show = [&](const std::shared_ptr<UIView>& view, CGFloat height, const auto& announce) {
    if (shows) {
      view->setFrame({0, y, width, height});
      if (view->superview().get() != this) {
        if (listener) {
          announce();
          if (rowsGeneration_ != generation) {
            return false;
          }
        }
        // Added after willDisplay, so the delegate hears of the view before it shows.
        addSubview(view);
      }
    }
    y += height;
    return true;
  };
  for (std::size_t index = 0; index < sections.size(); ++index) {
    const Section& section = sections[index];
    const int number = static_cast<int>(index);
    if (section.header) {
      if (!show(section.header, section.measuredHeaderHeight,
                [&] { listener->willDisplayHeaderView(*this, section.header, number); })) {
        // Stopping here leaves the content size as it was; the next layout places the new rows.
        return;
      }
    } else {
      y += section.measuredHeaderHeight;
    }
    for (const Row& row : section.rows) {
      if (!show(row.cell, row.height, [&] { listener->willDisplayCell(*this, row.cell, row.indexPath); })) {
        return;
      }
    }
    if (section.footer) {
      if (!show(section.footer, section.measuredFooterHeight,
                [&] { listener->willDisplayFooterView(*this, section.footer, number); })) {
        return;
      }
    } else {
      y += section.measuredFooterHeight;
    }
  }
  const CGSize size{width, y};
  // Calls the overridable setter only when the size changes.
  if (size != contentSize()) {
    setContentSize(size);
  }
}

void UITableView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  const CGFloat width = bounds().size.width;
  // A reload always measures and places. Otherwise an unchanged width returns early: measured at
  // 320 and laid out at 320 does nothing, while 375 measures and places again.
  if (needsReload_) {
    // Cleared before loading, so a reloadData called back during the load schedules one more.
    needsReload_ = false;
    endDisplayingAll();
    loadSections();
  } else if (measuredWidth_ == width) {
    return;
  }
  measure(width);
  place();
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(IndexPath indexPath) const {
  // Out-of-range sections or rows give nil instead of indexing.
  if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size())) {
    return nullptr;
  }
  const auto& rows = sections_[static_cast<std::size_t>(indexPath.section)].rows;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) {
    return nullptr;
  }
  return rows[static_cast<std::size_t>(indexPath.row)].cell;
}

// Linear scan by identity; nil for a cell that is not one of the current rows.
std::optional<IndexPath> UITableView::indexPath(const UITableViewCell& cell) const {
  for (const Section& section : sections_) {
    for (const Row& row : section.rows) {
      if (row.cell.get() == &cell) {
        return row.indexPath;
      }
    }
  }
  return std::nullopt;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
  std::vector<std::shared_ptr<UITableViewCell>> cells;
  for (const Section& section : sections_) {
    for (const Row& row : section.rows) {
      // A cell counts as shown only while its superview is this table, so none are shown before
      // the table has a width.
      if (row.cell->superview().get() == this) {
        cells.push_back(row.cell);
      }
    }
  }
  return cells;
}

// --- Selection

void UITableView::deselectRow(IndexPath indexPath, bool animated) {
  // The stored selection is cleared only if it matches; the cell is deselected either way.
  if (selectedRow_ == indexPath) {
    selectedRow_.reset();
  }
  if (const auto cell = cellForRow(indexPath)) {
    cell->setSelected(false, animated);
  }
}

std::shared_ptr<UITableViewCell> UITableView::rowCellUnder(const UITouch& touch) const {
  // Walks up from the touched view to the table's direct subview. Headers, footers and cells that
  // are not current rows give nil.
  for (auto view = touch.view(); view; view = view->superview()) {
    if (view->superview().get() == this) {
      const auto cell = std::dynamic_pointer_cast<UITableViewCell>(view);
      return cell && indexPath(*cell) ? cell : nullptr;
    }
  }
  return nullptr;
}

void UITableView::touchesBegan(const UITouchSet& touches, const UIEvent*) {
  pressedCell_.reset();
  // Multi-touch presses select nothing.
  if (allowsSelection_ && touches.size() == 1) {
    pressedCell_ = rowCellUnder(*touches.front());
  }
}

void UITableView::touchesEnded(const UITouchSet& touches, const UIEvent*) {
  // The press is cleared whatever happens; the weak pointer is null if the cell is gone.
  const auto cell = std::exchange(pressedCell_, {}).lock();
  // The touch must end inside the pressed cell, in that cell's coordinates.
  if (!cell || !allowsSelection_ || touches.empty() ||
      !cell->pointInside(touches.front()->location(cell.get()), nullptr)) {
    return;
  }
  const auto selected = indexPath(*cell);
  // A reload since the press may have dropped the cell from the rows.
  if (!selected) {
    return;
  }
  const auto self = sharedFrom(this);
  // Tapping the selected row again keeps it selected and notifies the delegate again.
  if (selectedRow_ && *selectedRow_ != *selected) {
    deselectRow(*selectedRow_, false);
  }
  cell->setSelected(true, false);
  selectedRow_ = selected;
  // The delegate hears of the selection after the cell and selectedRow_ are updated.
  if (const auto listener = delegate()) {
    listener->didSelectRowAt(*this, *selected);
  }
}

// A cancelled touch never selects.
void UITableView::touchesCancelled(const UITouchSet&, const UIEvent*) { pressedCell_.reset(); }

}  // namespace platform
