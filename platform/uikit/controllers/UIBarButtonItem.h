#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/objc/NSObject.h"

namespace platform {

class UIColor;
class UIImage;
class UIView;

enum class UIBarButtonItemStyle { plain = 0, done = 2 };

// A button of a navigation bar: a custom view, or a title or an image that
// the bar shows as a button sending the item's action to its target (held
// weakly; nothing is sent once it is gone). A change of what it shows
// reaches the bar that shows it. Main thread only.
class MORVIK_PLATFORM_EXPORT UIBarButtonItem : public NSObject {
public:
  // What a tap sends: a member function of the target, given the item.
  using Action = std::function<void(NSObject& target, UIBarButtonItem& sender)>;
  template <typename T>
  static Action action(void (T::*method)()) {
    return [method](NSObject& target, UIBarButtonItem&) {
      if (auto* object = dynamic_cast<T*>(&target)) {
        (object->*method)();
      }
    };
  }

  static std::shared_ptr<UIBarButtonItem> withTitle(std::string title, UIBarButtonItemStyle style,
                                                    const std::shared_ptr<NSObject>& target, Action action);
  static std::shared_ptr<UIBarButtonItem> withImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                                                    const std::shared_ptr<NSObject>& target, Action action);
  static std::shared_ptr<UIBarButtonItem> withCustomView(std::shared_ptr<UIView> view);

  const std::optional<std::string>& title() const { return title_; }
  const std::shared_ptr<UIImage>& image() const { return image_; }
  const std::shared_ptr<UIView>& customView() const { return customView_; }
  UIBarButtonItemStyle style() const { return style_; }
  std::shared_ptr<NSObject> target() const { return target_.lock(); }
  // The colour of a title or image; nil: the bar's tint.
  const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }
  void setTintColor(std::shared_ptr<UIColor> color);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // What a tap on the item does: the action, sent to the target.
  void sendAction();

  // Called when what the item shows changes (the bar that shows it listens).
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
  void notifyChange() const;

  std::optional<std::string> title_;
  std::shared_ptr<UIImage> image_;
  std::shared_ptr<UIView> customView_;
  UIBarButtonItemStyle style_ = UIBarButtonItemStyle::plain;
  std::weak_ptr<NSObject> target_;
  Action action_;
  std::shared_ptr<UIColor> tintColor_;
  bool enabled_ = true;
  std::function<void()> changed_;
};

}  // namespace platform
