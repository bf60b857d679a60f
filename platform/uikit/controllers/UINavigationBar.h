#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIView.h"

namespace platform {

class UIBarButtonItem;
class UINavigationItem;

// The bar at the top of a navigation controller: it shows the top
// controller's navigation item, the left button at the leading margin, the
// right one at the trailing margin (each vertically centred, at the size
// its view has, or fits when it has none) and the title view centred
// between them. A button with a title or an image is a system button in
// the bar's tint (or the item's), its title in the system font of 17 points
// (semibold for the done style), at least 44 points each way; a tap sends
// the item's action. A change of an item shown rebuilds the item views. A hairline shadow runs below its bottom edge
// unless "hidesShadow" was set. Other views may be added to it; the bar only moves the item views it placed. Main
// thread only.
class MORVIK_PLATFORM_EXPORT UINavigationBar : public UIView {
public:
  static constexpr CGFloat height = 44;
  static constexpr CGFloat margin = 8;
  static constexpr CGFloat titleFontSize = 17;
  static constexpr CGFloat minimumButtonSize = 44;

  using UIView::UIView;

  const std::shared_ptr<UINavigationItem>& topItem() const { return topItem_; }
  // Shows `item` (nil: nothing).
  void setTopItem(std::shared_ptr<UINavigationItem> item);

  // Key-value coding of the bar's private settings: "hidesShadow" takes a
  // Bool; any other key raises NSUnknownKeyException, as on the platform.
  void setValue(bool value, std::string_view key);
  bool hidesShadow() const { return hidesShadow_; }
  // The view an item shows in the bar; nil when the item has no view here.
  std::shared_ptr<UIView> viewForItem(const UIBarButtonItem& item) const;

  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  // Takes the item views down and puts up those of the top item.
  void reloadItemViews();
  std::shared_ptr<UIView> makeItemView(const std::shared_ptr<UIBarButtonItem>& item) const;

  std::shared_ptr<UINavigationItem> topItem_;
  std::shared_ptr<UIBarButtonItem> leftItem_;
  std::shared_ptr<UIBarButtonItem> rightItem_;
  std::shared_ptr<UIView> leftView_;
  std::shared_ptr<UIView> rightView_;
  std::shared_ptr<UIView> titleView_;
  std::shared_ptr<UIView> shadowView_;
  bool hidesShadow_ = false;
};

}  // namespace platform
