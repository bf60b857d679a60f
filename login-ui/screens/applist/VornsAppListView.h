#pragma once

#include <memory>

#include "kit/GradientViews.h"
#include "login-ui/screens/applist/VornsAppListViewProtocol.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The banking-application list's sheet: a title with a close button, a
// table of the applications opened by one scheme (74 points a row, never
// scrolling) and, when the list holds one to probe, the open-last button,
// on the list's gradient with rounded corners. Its content ends at the safe
// area's bottom on a device with a notch and 34 points above it otherwise.
// Buttons report to the delegate (weak). Made with
// platform::make<VornsAppListView>(isUnstableExist, numberOfTableCells);
// main thread only.
class VornsAppListView final : public platform::UIView, public VornsAppListViewProtocol {
public:
  static constexpr platform::CGFloat rowHeight = 74;

  VornsAppListView(bool isUnstableExist, int numberOfTableCells);

  std::shared_ptr<VornsAppListViewDelegate> delegate() const override { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VornsAppListViewDelegate>& delegate) override { delegate_ = delegate; }
  const std::shared_ptr<platform::UITableView>& tableView() const override { return tableView_; }

  bool isUnstableExist() const { return isUnstableExist_; }
  int numberOfTableCells() const { return numberOfTableCells_; }
  const std::shared_ptr<TwoGradientView>& gradientView() const { return gradientView_; }
  const std::shared_ptr<platform::UIButton>& closeButton() const { return closeButton_; }
  const std::shared_ptr<platform::UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::UIButton>& openLastAppButton() const { return openLastAppButton_; }
  const std::shared_ptr<platform::UIStackView>& stackView() const { return stackView_; }

protected:
  void didInit() override;

private:
  void makeSubviews();
  void activateConstraints();
  void actionTap(platform::UIControl& sender);
  void openLastAction(platform::UIControl& sender);

  std::weak_ptr<VornsAppListViewDelegate> delegate_;
  std::shared_ptr<TwoGradientView> gradientView_;
  std::shared_ptr<platform::UIButton> closeButton_;
  std::shared_ptr<platform::UILabel> titleLabel_;
  std::shared_ptr<platform::UITableView> tableView_;
  std::shared_ptr<platform::UIButton> openLastAppButton_;
  std::shared_ptr<platform::UIStackView> stackView_;
  int numberOfTableCells_;
  bool isUnstableExist_;
};

}  // namespace morvik
