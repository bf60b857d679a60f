#pragma once

#include <string>

#include "platform/uikit/UIView.h"

namespace platform {

// The private container older platforms put between a table and its cells.
// Tables here hold their cells directly, as current platforms do; the class
// exists so that code which looks through that level can be tried on it.
class UITableViewWrapperView : public UIView {
public:
  using UIView::UIView;
  std::string className() const override { return "UITableViewWrapperView"; }
};

}  // namespace platform
