#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/IndexPath.h"
#include "platform/uikit/lists/ReuseQueue.h"
#include "platform/uikit/lists/UITableViewCell.h"
#include "platform/uikit/lists/UITableViewDataSource.h"
#include "platform/uikit/lists/UITableViewDelegate.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace platform {

// UITableView.Style; only the plain style is laid out differently from
// nothing here, the others are kept and read back.
enum class UITableViewStyle { plain = 0, grouped = 1, insetGrouped = 2 };
// UITableViewCell.SeparatorStyle. Separators are not drawn; the style is kept.
enum class UITableViewCellSeparatorStyle { none = 0, singleLine = 1, singleLineEtched = 2 };

// A scroll view that shows the rows of its data source one under another,
// section by section, each section's header and footer around its rows.
//
// Geometry comes from the data source at layout: after `reloadData` (or a
// new data source) the next layout asks for the sections, the rows and
// every row's cell (no row is left out for being off screen), measures each
// row and places the cells as direct subviews, stacked in y at the table's
// width. A row is `rowHeight` high, or with `automaticDimension` the height
// of its cell fitted at the table's width (the width required, the height
// at fitting priority): the constraints of the content view and those on
// the cell itself count. `contentSize` is then exactly the sum of the
// headers, rows and footers, set through the overridable setter; no
// estimate is ever shown first. A new width measures the rows again. A
// table without a width yet (before its host lays it out) measures its rows
// with the width giving way to what the content needs, quietly, and shows
// them once it has a width.
//
// Rows that leave (at a reload or when the data source changes) are told to
// the delegate with `didEndDisplaying…` and their cells, headers and
// footers with a reuse identifier are set aside for a dequeue; rows that
// arrive are told with `willDisplay…` before they show. A tap on a row
// selects it when selection is allowed, and the delegate hears
// `didSelectRowAt`.
//
// The data source and the delegate are held weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT UITableView : public UIScrollView {
public:
  // UITableView.automaticDimension.
  static constexpr CGFloat automaticDimension = -1;

  explicit UITableView(const CGRect& frame = CGRect::zero(), UITableViewStyle style = UITableViewStyle::plain);

  UITableViewStyle style() const { return style_; }

  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Another source ends the display of every row shown, the delegate told of
  // each, and is read at the next layout.
  void setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource);
  std::shared_ptr<UITableViewDelegate> delegate() const;
  void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

  // Reads the data source again at the next layout.
  void reloadData();

  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat height);
  // Kept for readers; rows are always measured exactly.
  CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(CGFloat height) { estimatedRowHeight_ = height; }

  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { setEditing(editing, false); }
  void setEditing(bool editing, bool animated);

  // `register(_:forCellReuseIdentifier:)`: dequeues under the identifier
  // make a `Cell(.defaultStyle, identifier)` when none is set aside.
  template <typename Cell>
  void registerCell(const std::string& identifier) {
    cells_.registerFactory(identifier, [identifier] {
      return std::static_pointer_cast<UITableViewCell>(make<Cell>(UITableViewCellStyle::defaultStyle, identifier));
    });
  }
  // `register(_:forHeaderFooterViewReuseIdentifier:)`: makes `View(identifier)`.
  template <typename View>
  void registerHeaderFooterView(const std::string& identifier) {
    headerFooterViews_.registerFactory(identifier, [identifier] {
      return std::static_pointer_cast<UITableViewHeaderFooterView>(make<View>(identifier));
    });
  }
  // A cell set aside under the identifier (after its prepareForReuse), else
  // a new one of the registered class. Without a registration it raises
  // NSInternalInconsistencyException, as the platform does.
  std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
  // The same, but nil when there is neither a cell set aside nor a class.
  std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier);
  std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& identifier);

  // The cell shown at the index path, nil when there is none.
  std::shared_ptr<UITableViewCell> cellForRow(IndexPath indexPath) const;
  std::optional<IndexPath> indexPath(const UITableViewCell& cell) const;
  // The cells shown, in row order.
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;

  std::optional<IndexPath> indexPathForSelectedRow() const { return selectedRow_; }
  void deselectRow(IndexPath indexPath, bool animated);

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, const UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, const UIEvent* event) override;

private:
  struct Row {
    IndexPath indexPath;
    std::shared_ptr<UITableViewCell> cell;
    CGFloat height = 0;
  };
  struct Section {
    std::shared_ptr<UIView> header;
    std::optional<CGFloat> headerHeight;  // the delegate's answer
    std::vector<Row> rows;
    std::shared_ptr<UIView> footer;
    std::optional<CGFloat> footerHeight;
    CGFloat measuredHeaderHeight = 0;
    CGFloat measuredFooterHeight = 0;
  };

  // Asks the data source and the delegate for every section and row.
  void loadSections();
  // Ends the display of every row, header and footer shown.
  void endDisplayingAll();
  void measure(CGFloat width);
  CGFloat fittedHeight(UIView& view, CGFloat width) const;
  // Places the cells, headers and footers and sets the content size.
  void place();
  void setAside(const std::shared_ptr<UIView>& view);
  std::shared_ptr<UITableViewCell> rowCellUnder(const UITouch& touch) const;

  UITableViewStyle style_;
  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::vector<Section> sections_;
  // Counts the times the rows shown were ended, so placing notices it.
  std::uint64_t rowsGeneration_ = 0;
  bool needsReload_ = true;
  std::optional<CGFloat> measuredWidth_;
  CGFloat rowHeight_ = automaticDimension;
  CGFloat estimatedRowHeight_ = automaticDimension;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::singleLine;
  bool allowsSelection_ = true;
  bool editing_ = false;
  ReuseQueue<UITableViewCell> cells_;
  ReuseQueue<UITableViewHeaderFooterView> headerFooterViews_;
  std::optional<IndexPath> selectedRow_;
  std::weak_ptr<UITableViewCell> pressedCell_;
};

}  // namespace platform
