#pragma once

#include <memory>

#include "cabinet/tables/IntrinsicTableView.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/lists/UITableViewDataSource.h"
#include "platform/uikit/lists/UITableViewDelegate.h"

namespace morvik {

// Whoever feeds the native page's table its rows.
class PCNativeUrlViewDelegate : public platform::UITableViewDataSource, public platform::UITableViewDelegate {};

// What the native page's controller knows of its root view.
class PCNativeUrlViewProtocol {
public:
  virtual ~PCNativeUrlViewProtocol() = default;
  virtual const std::shared_ptr<IntrinsicTableView>& tableView() const = 0;
  // At least the static height; off while the page takes its content's height.
  virtual const std::shared_ptr<platform::NSLayoutConstraint>& heightConstraint() const = 0;
};

// The native page's root view: a clear table as high as its rows, edge to
// edge on the sheet's background, that never adjusts its insets and draws
// no separators. The table's source and delegate is the view's delegate
// (both held weakly). Make it with platform::make; main thread only.
class PCNativeUrlView final : public platform::UIView, public PCNativeUrlViewProtocol {
public:
  static constexpr platform::CGFloat kStaticHeight = 250.0;

  explicit PCNativeUrlView(const std::shared_ptr<PCNativeUrlViewDelegate>& delegate);

  const std::shared_ptr<IntrinsicTableView>& tableView() const override { return tableView_; }
  const std::shared_ptr<platform::NSLayoutConstraint>& heightConstraint() const override { return heightConstraint_; }

protected:
  void didInit() override;

private:
  std::weak_ptr<PCNativeUrlViewDelegate> delegate_;
  std::shared_ptr<IntrinsicTableView> tableView_;
  std::shared_ptr<platform::NSLayoutConstraint> heightConstraint_;
};

}  // namespace morvik
