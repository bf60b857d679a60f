/*
 * Lays out a table row as a rounded tile holding an icon beside a name and an optional
 * description, and fills it from an app's info. `didInit` builds the view tree and its constraints
 * once, and `configure` only sets content, so it can run again whenever the cell is reused. The
 * tile sits 4 points inside the content view at top and bottom, and the stack sits 12 points
 * inside the tile on every side.
 */
#include "login-ui/screens/applist/VornsAppCell.h"

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/resources/StringTable.h"
#include "kit/ImageAsset.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::CGFloat;

constexpr CGFloat kTileGap = 4;
constexpr CGFloat kTilePadding = 12;
constexpr CGFloat kIconSide = 42;

// Each stack is made for Auto Layout, so it gets its size and place only from constraints the
// caller adds.
std::shared_ptr<platform::UIStackView> stack(platform::UILayoutConstraintAxis axis,
                                             platform::UIStackViewAlignment alignment, CGFloat spacing) {
  auto made = platform::make<platform::UIStackView>();
  made->setTranslatesAutoresizingMaskIntoConstraints(false);
  made->setAxis(axis);
  made->setAlignment(alignment);
  made->setSpacing(spacing);
  made->setDistribution(platform::UIStackViewDistribution::fill);
  return made;
}

// Every label uses the medium weight; only the size and the colour vary.
std::shared_ptr<platform::UILabel> label(CGFloat size, std::shared_ptr<platform::UIColor> color) {
  auto made = platform::make<platform::UILabel>();
  made->setFont(QVSansText::medium().font(size));
  made->setTextColor(std::move(color));
  return made;
}

}  // namespace

// Registering and dequeuing through this function keeps both on the same string-table entry.
const std::string& VornsAppCell::identifier() { return StringTable::text(StringTable::Plain::identifiersVornsAppCell); }

void VornsAppCell::didInit() {
  UITableViewCell::didInit();
  setSelectionStyle(platform::UITableViewCellSelectionStyle::none);
  setBackgroundColor(platform::UIColor::clear());

  containerView_ = platform::make<platform::UIView>();
  containerView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  containerView_->setBackgroundColor(Palette::cellFill());
  // Clipping makes the 16-point corner radius cut the tile's content as well as its fill.
  containerView_->setClipsToBounds(true);
  containerView_->layer()->setCornerRadius(16);

  iconImageView_ = platform::make<platform::UIImageView>();
  iconImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  nameLabel_ = label(16, Palette::primaryText());
  descriptionLabel_ = label(14, Palette::secondaryText());

  subStackView_ = stack(platform::UILayoutConstraintAxis::vertical, platform::UIStackViewAlignment::leading, 4);
  subStackView_->addArrangedSubview(nameLabel_);
  subStackView_->addArrangedSubview(descriptionLabel_);
  // Centre alignment keeps the 42-point icon level with the text block whatever that block's
  // height.
  mainStackView_ = stack(platform::UILayoutConstraintAxis::horizontal, platform::UIStackViewAlignment::center, 12);
  mainStackView_->addArrangedSubview(iconImageView_);
  mainStackView_->addArrangedSubview(subStackView_);

  const auto& content = contentView();
  content->addSubview(containerView_);
  containerView_->addSubview(mainStackView_);
  // A cell not yet given its row's height lets its tile stand out below
  // rather than squeeze it.
  const auto tileBottom = containerView_->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor(), -kTileGap);
  // Example: the icon's 42 points plus 12 of padding on each side make a tile at least 66 tall, so
  // the row needs 74; in a row given only 44, this constraint is the one broken.
  tileBottom->setPriority(platform::UILayoutPriority{999});
  platform::NSLayoutConstraint::activateConstraints({
      containerView_->topAnchor()->constraintEqualToAnchor(content->topAnchor(), kTileGap),
      tileBottom,
      containerView_->leadingAnchor()->constraintEqualToAnchor(content->leadingAnchor()),
      containerView_->trailingAnchor()->constraintEqualToAnchor(content->trailingAnchor()),
      mainStackView_->topAnchor()->constraintEqualToAnchor(containerView_->topAnchor(), kTilePadding),
      mainStackView_->bottomAnchor()->constraintEqualToAnchor(containerView_->bottomAnchor(), -kTilePadding),
      mainStackView_->leadingAnchor()->constraintEqualToAnchor(containerView_->leadingAnchor(), kTilePadding),
      mainStackView_->trailingAnchor()->constraintEqualToAnchor(containerView_->trailingAnchor(), -kTilePadding),
      iconImageView_->widthAnchor()->constraintEqualToConstant(kIconSide),
      iconImageView_->heightAnchor()->constraintEqualToConstant(kIconSide),
  });
}

void VornsAppCell::configure(const VORNAppInfo& app) {
  iconImageView_->setImage(ImageAsset(app.icon).imageIfPresent());
  nameLabel_->setText(app.name);
  descriptionLabel_->setText(app.description);
  // A stack view leaves hidden arranged subviews out of its layout, so without a description the
  // name stands alone beside the icon.
  descriptionLabel_->setHidden(!app.description);
  // Layout runs at once, so the new text and image take their places within this call.
  layoutIfNeeded();
}

}  // namespace morvik
