#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/lists/UITableViewDataSource.h"

namespace morvik {

// The cabinet's table as the partner sees it: a view to put into its own
// layout, as high as its rows. Main thread only.
class MVKPersonalCabinetTableViewProtocol {
public:
  virtual ~MVKPersonalCabinetTableViewProtocol() = default;

  // The table itself, to add to the partner's view tree.
  virtual std::shared_ptr<platform::UIView> view() = 0;

  virtual std::shared_ptr<platform::UITableViewDataSource> dataSource() const = 0;
  virtual void setDataSource(const std::shared_ptr<platform::UITableViewDataSource>& dataSource) = 0;
  // Reads the rows again, takes their height and tells the height delegate.
  virtual void recalculateConstraints() = 0;
  // Sets the height and tells the height delegate.
  virtual void setHeightConstraint(platform::CGFloat height) = 0;
};

}  // namespace morvik
