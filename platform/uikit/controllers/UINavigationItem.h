#pragma once

#include <functional>
#include <memory>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"

namespace platform {

class UIBarButtonItem;
class UIView;

// What a controller shows in the navigation bar while it is on top: a
// title view and a button on each side. A change reaches the bar that
// shows the item. Made on first access of a controller's `navigationItem`.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UINavigationItem : public NSObject {
public:
  const std::shared_ptr<UIView>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<UIView> view);
  const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return leftBarButtonItem_; }
  void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
  const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return rightBarButtonItem_; }
  void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);

  // Called when the item shows something else (the bar that shows it listens).
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
  void notifyChange() const;

  std::shared_ptr<UIView> titleView_;
  std::shared_ptr<UIBarButtonItem> leftBarButtonItem_;
  std::shared_ptr<UIBarButtonItem> rightBarButtonItem_;
  std::function<void()> changed_;
};

}  // namespace platform
