#pragma once

#include <memory>

namespace platform {
class UITableView;
}

namespace morvik {

// Told of the list's two buttons. The view holds it weakly.
class VornsAppListViewDelegate {
public:
  virtual ~VornsAppListViewDelegate() = default;
  // The close button.
  virtual void close() = 0;
  // The open-last-application button.
  virtual void openLastApp() = 0;
};

// What the list's controller and its opener know of the list's view.
class VornsAppListViewProtocol {
public:
  virtual ~VornsAppListViewProtocol() = default;
  virtual std::shared_ptr<VornsAppListViewDelegate> delegate() const = 0;
  virtual void setDelegate(const std::shared_ptr<VornsAppListViewDelegate>& delegate) = 0;
  // The table of the applications opened by one scheme.
  virtual const std::shared_ptr<platform::UITableView>& tableView() const = 0;
};

}  // namespace morvik
