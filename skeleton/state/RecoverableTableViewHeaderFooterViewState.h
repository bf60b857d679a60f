#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"

namespace morvik {

// The colour of a table header's or footer's background view.
struct RecoverableTableViewHeaderFooterViewState {
  std::shared_ptr<platform::UIColor> backgroundViewColor;

  static void save(platform::UITableViewHeaderFooterView& view);
  // A clear background view and no touches, at once; the view's own
  // background is left as it is.
  static void prepare(platform::UITableViewHeaderFooterView& view);
  // The background view takes the recorded colour again (none without a
  // record), whatever the host set meanwhile.
  static void recover(platform::UITableViewHeaderFooterView& view, bool forced);
};

}  // namespace morvik
