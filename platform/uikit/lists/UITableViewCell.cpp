/*
 * Makes a table cell at the platform's 320 by 44 starting size, adds its pinned content view once
 * the cell is fully made, and keeps selection as a plain flag that reuse clears.
 */
#include "platform/uikit/lists/UITableViewCell.h"

#include <utility>

#include "platform/uikit/lists/ContentView.h"

namespace platform {

// The platform's size of a new cell.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UIView(CGRect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {}

void UITableViewCell::didInit() {
  UIView::didInit();
  contentView_ = addPinnedContentView(*this);
}

void UITableViewCell::setSelected(bool selected, bool) { selected_ = selected; }

// Goes through the virtual two-argument setSelected, so a subclass that overrides it also sees the
// reset.
void UITableViewCell::prepareForReuse() { setSelected(false, false); }

}  // namespace platform
