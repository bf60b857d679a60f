#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

// UITableViewCell.CellStyle; the raw values are the platform's. Only the
// layout of the content view differs between them, and nothing here draws
// the built-in labels, so the style is kept and read back.
enum class UITableViewCellStyle { defaultStyle = 0, value1 = 1, value2 = 2, subtitle = 3 };
// UITableViewCell.SelectionStyle.
enum class UITableViewCellSelectionStyle { none = 0, blue = 1, gray = 2, defaultStyle = 3 };

// One row of a table. What it shows goes into `contentView`, which fills
// the cell and is pinned to its edges, so a self-sizing table fits the cell
// with the constraints of its content and those on the cell itself. A cell
// with a reuse identifier is set aside by its table when it leaves it and
// handed out again by a dequeue, after `prepareForReuse`.
//
// Made with `make<Cell>(style, reuseIdentifier)`; a subclass registered with
// a table must be constructible so. Main thread only.
class MORVIK_PLATFORM_EXPORT UITableViewCell : public UIView {
public:
  explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
                           std::optional<std::string> reuseIdentifier = std::nullopt);

  UITableViewCellStyle style() const { return style_; }
  const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }

  UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected) { setSelected(selected, false); }
  virtual void setSelected(bool selected, bool animated);

  // Before the table hands the cell out again; the base clears the selection.
  // Overrides call the base.
  virtual void prepareForReuse();

protected:
  void didInit() override;

private:
  UITableViewCellStyle style_;
  std::optional<std::string> reuseIdentifier_;
  std::shared_ptr<UIView> contentView_;
  UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::defaultStyle;
  bool selected_ = false;
};

}  // namespace platform
