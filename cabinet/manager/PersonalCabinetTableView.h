#pragma once

#include <memory>

#include "cabinet/api/MVKPersonalCabinetTableViewProtocol.h"
#include "cabinet/api/MVKTableViewHeightDelegate.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/lists/UITableView.h"

namespace morvik {

// The cabinet's table: plain, clear, without separators, selection or
// scrolling, held to the height of its rows by a height constraint just
// below required (999), so a partner's own required constraints win. Every
// change of that height is told to the height delegate, held weakly.
// Make it with platform::make; main thread only.
class PersonalCabinetTableView final : public platform::UITableView, public MVKPersonalCabinetTableViewProtocol {
public:
  explicit PersonalCabinetTableView(std::weak_ptr<MVKTableViewHeightDelegate> heightDelegate);

  std::shared_ptr<platform::UIView> view() override { return platform::sharedFrom<platform::UIView>(this); }
  std::shared_ptr<platform::UITableViewDataSource> dataSource() const override { return UITableView::dataSource(); }
  void setDataSource(const std::shared_ptr<platform::UITableViewDataSource>& dataSource) override {
    UITableView::setDataSource(dataSource);
  }
  void recalculateConstraints() override;
  void setHeightConstraint(platform::CGFloat height) override;

  const std::shared_ptr<platform::NSLayoutConstraint>& constraint() const { return constraint_; }

protected:
  void didInit() override;

private:
  void tellHeightDelegate() const;

  std::weak_ptr<MVKTableViewHeightDelegate> heightDelegate_;
  std::shared_ptr<platform::NSLayoutConstraint> constraint_;
};

}  // namespace morvik
