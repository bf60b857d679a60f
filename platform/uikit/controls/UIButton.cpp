/*
 * Stores a button's titles, title colours and images per control state, each lookup falling back
 * to the normal state's value. Every setter and state change calls updateContent, which copies the
 * current state's values into the image view and title label and asks for a new size and layout.
 * layoutSubviews then places the image and the title side by side, centred inside the content
 * insets, each shifted and bounded by its own insets.
 */
#include "platform/uikit/controls/UIButton.h"

#include <algorithm>

#include "platform/uikit/text/TextStyle.h"

namespace platform {
namespace {

// The value for the state, else the normal state's.
template <typename Value>
Value forState(const std::map<UIControlState, Value>& values, UIControlState state) {
  auto found = values.find(state);
  if (found == values.end()) {
    found = values.find(UIControlState::normal());
  }
  // With neither the state's value nor the normal one, a default-constructed value, such as a null
  // pointer, is returned.
  return found != values.end() ? found->second : Value{};
}

}  // namespace

std::shared_ptr<UIButton> UIButton::withType(UIButtonType type) {
  // The type is set after make, so the updateContent called from didInit used the default type;
  // this second call applies the real one.
  auto button = make<UIButton>();
  button->buttonType_ = type;
  button->updateContent();
  return button;
}

void UIButton::didInit() {
  UIControl::didInit();
  // The subviews only exist from here on; updateContent checks titleLabel_ so that calls made
  // earlier do nothing.
  imageView_ = make<UIImageView>();
  titleLabel_ = make<UILabel>();
  titleLabel_->setFont(UIFont::systemFont(15));
  titleLabel_->setLineBreakMode(NSLineBreakMode::byTruncatingMiddle);
  addSubview(imageView_);
  addSubview(titleLabel_);
  updateContent();
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    // Erasing the entry makes this state fall back to the normal title.
    titles_.erase(state);
  }
  updateContent();
}

std::optional<std::string> UIButton::title(UIControlState state) const {
  // With no title for either the state or normal, the result is none rather than a
  // default-constructed string.
  if (titles_.contains(state) || titles_.contains(UIControlState::normal())) {
    return forState(titles_, state);
  }
  return std::nullopt;
}

void UIButton::setTitleColor(std::shared_ptr<UIColor> color, UIControlState state) {
  // A null colour is stored as an entry too; it hides the normal colour and falls through to the
  // type's default below.
  titleColors_[state] = std::move(color);
  updateContent();
}

std::shared_ptr<UIColor> UIButton::titleColor(UIControlState state) const {
  auto color = forState(titleColors_, state);
  if (color) {
    return color;
  }
  // System buttons use the tint colour and every other type uses white.
  return buttonType_ == UIButtonType::system ? tintColor() : UIColor::white();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state) {
  images_[state] = std::move(image);
  updateContent();
}

std::shared_ptr<UIImage> UIButton::image(UIControlState state) const { return forState(images_, state); }

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
  contentEdgeInsets_ = insets;
  // Only the content insets change the intrinsic size; the image and title insets affect layout
  // alone.
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

void UIButton::setImageEdgeInsets(UIEdgeInsets insets) {
  imageEdgeInsets_ = insets;
  setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
  titleEdgeInsets_ = insets;
  setNeedsLayout();
}

void UIButton::setEnabled(bool enabled) {
  UIControl::setEnabled(enabled);
  updateContent();
}

void UIButton::setHighlighted(bool highlighted) {
  UIControl::setHighlighted(highlighted);
  updateContent();
}

void UIButton::setSelected(bool selected) {
  UIControl::setSelected(selected);
  updateContent();
}

void UIButton::updateContent() {
  if (!titleLabel_) {
    return;  // still being made
  }
  const UIControlState current = state();
  titleLabel_->setText(title(current));
  titleLabel_->setTextColor(titleColor(current));
  auto image = this->image(current);
  // A system button draws images that say nothing else as templates in its tint.
  if (image && buttonType_ == UIButtonType::system && image->renderingMode() == UIImageRenderingMode::automatic) {
    image = image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
  }
  imageView_->setImage(std::move(image));
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

CGSize UIButton::contentSize() const {
  const CGSize image = imageView_->image() ? imageView_->image()->size() : CGSize::zero();
  const CGSize title = titleLabel_->intrinsicContentSize();
  // The widths add and the taller height wins: a 20 by 20 image with a 50 by 18 title gives 70 by
  // 20.
  return {image.width + title.width, std::max(image.height, title.height)};
}

CGSize UIButton::intrinsicContentSize() const {
  const CGSize content = contentSize();
  return {content.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
          content.height + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

CGSize UIButton::sizeThatFits(CGSize) const { return intrinsicContentSize(); }

void UIButton::layoutSubviews() {
  // The inherited tint may have changed since the state was last shown.
  if (buttonType_ == UIButtonType::system) {
    titleLabel_->setTextColor(titleColor(state()));
  }
  const CGRect content = contentEdgeInsets_.inset(bounds());
  // An element's edge insets bound the rectangle it is centred in: an image
  // larger than that shrinks to it, and unequal opposite insets move the
  // element by half their difference.
  const auto room = [&](const UIEdgeInsets& insets) {
    return CGSize{content.width() - insets.left - insets.right, content.height() - insets.top - insets.bottom};
  };
  CGSize image = imageView_->image() ? imageView_->image()->size() : CGSize::zero();
  // Shrinks the image to fit its room but never below zero: a 30-point-wide image with 24 points
  // of room gets 24.
  image.width = std::clamp(room(imageEdgeInsets_).width, CGFloat{0}, image.width);
  image.height = std::clamp(room(imageEdgeInsets_).height, CGFloat{0}, image.height);
  CGSize title = titleLabel_->intrinsicContentSize();
  // The title gets whatever width its room has left after the image.
  title.width = std::clamp(room(titleEdgeInsets_).width - image.width, CGFloat{0}, title.width);
  const CGFloat scale = pixelScale(*this);
  // Centres the pair: 100 points of content, a 20-point image and a 50-point title put the image
  // 15 points in.
  const CGFloat left = content.minX() + (content.width() - image.width - title.width) / 2;
  const auto placed = [&](CGFloat x, CGSize size, const UIEdgeInsets& insets) {
    return CGRect{
        roundToPixels(x + (insets.left - insets.right) / 2, scale),
        roundToPixels(content.minY() + (content.height() - size.height + insets.top - insets.bottom) / 2, scale),
        size.width, size.height};
  };
  imageView_->setFrame(placed(left, image, imageEdgeInsets_));
  titleLabel_->setFrame(placed(left + image.width, title, titleEdgeInsets_));
  // An element with no image or no text is hidden, while its frame is still set.
  imageView_->setHidden(!imageView_->image());
  titleLabel_->setHidden(!titleLabel_->text());
}

}  // namespace platform
