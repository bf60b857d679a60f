#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/text/UILabel.h"

namespace platform {

enum class UIButtonType : long { custom = 0, system = 1 };

// A control showing an image and a title side by side, each chosen per
// state: a state without its own title, title colour or image takes the
// normal state's. The title is drawn by `titleLabel` (the system font of 15
// points), the image by `imageView`; both are subviews the button places in
// `layoutSubviews`, centred together in the bounds less `contentEdgeInsets`.
// Each one's own edge insets bound the rectangle it sits in: an image larger
// than that is drawn smaller, and unequal opposite insets move the element by
// half their difference.
//
// A custom button's title is white unless set; a system button's title and
// automatic images take its `tintColor`. The intrinsic size is the image's
// and the title's widths side by side and the taller of the two, plus the
// content insets. Main thread only.
class MORVIK_PLATFORM_EXPORT UIButton : public UIControl {
public:
  // `UIButton(frame:)` makes a custom button.
  using UIControl::UIControl;
  // `UIButton(type:)`.
  static std::shared_ptr<UIButton> withType(UIButtonType type);

  UIButtonType buttonType() const { return buttonType_; }

  void setTitle(std::optional<std::string> title, UIControlState state);
  std::optional<std::string> title(UIControlState state) const;
  void setTitleColor(std::shared_ptr<UIColor> color, UIControlState state);
  std::shared_ptr<UIColor> titleColor(UIControlState state) const;
  void setImage(std::shared_ptr<UIImage> image, UIControlState state);
  std::shared_ptr<UIImage> image(UIControlState state) const;
  // What the button shows now, for its current state.
  std::optional<std::string> currentTitle() const { return title(state()); }
  std::shared_ptr<UIImage> currentImage() const { return image(state()); }

  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

  UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(UIEdgeInsets insets);
  UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(UIEdgeInsets insets);
  UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(UIEdgeInsets insets);

  void setEnabled(bool enabled) override;
  void setHighlighted(bool highlighted) override;
  void setSelected(bool selected) override;

  CGSize intrinsicContentSize() const override;
  CGSize sizeThatFits(CGSize size) const override;
  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  // Shows the current state's title, colour and image.
  void updateContent();
  CGSize contentSize() const;

  UIButtonType buttonType_ = UIButtonType::custom;
  std::map<UIControlState, std::string> titles_;
  std::map<UIControlState, std::shared_ptr<UIColor>> titleColors_;
  std::map<UIControlState, std::shared_ptr<UIImage>> images_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> imageView_;
  UIEdgeInsets contentEdgeInsets_;
  UIEdgeInsets imageEdgeInsets_;
  UIEdgeInsets titleEdgeInsets_;
};

}  // namespace platform
