/*
 * Lays out a list title and its icon in one horizontal row, inset 16 points at the top and sides
 * and 8 at the bottom.
 */
#include "cabinet/cells/PCListSectionHeaderView.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/loads/ImageViewLoading.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "skeleton/SkeletonViewProperties.h"

namespace morvik {

// The constructor only stores the title and the link; the views are built in didInit.
PCListSectionHeaderView::PCListSectionHeaderView(std::optional<std::string> title, std::optional<std::string> iconUrl)
    : title_(std::move(title)), iconUrl_(std::move(iconUrl)) {}

void PCListSectionHeaderView::didInit() {
  UIView::didInit();
  titleLabel_ = platform::make<platform::UILabel>();
  // The title is semibold 20 in the primary text colour and wraps over as many lines as it needs.
  titleLabel_->setFont(QVSansText::themeSemibold().font(20));
  titleLabel_->setTextColor(Palette::primaryText());
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setText(ShownBounds::text(title_));
  iconImageView_ = platform::make<platform::UIImageView>();
  // The icon takes part in skeleton loading, with its corners rounded to 10.
  SkeletonViewProperties::setIsSkeletonable(*iconImageView_, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*iconImageView_, 10);
  // alwaysOriginal keeps the icon's own colours instead of tinting it.
  loadImage(iconImageView_, iconUrl_, true, platform::UIImageRenderingMode::alwaysOriginal);
  setBackgroundColor(platform::UIColor::clear());
  stackView_ = platform::make<platform::UIStackView>();
  stackView_->addArrangedSubview(titleLabel_);
  stackView_->addArrangedSubview(iconImageView_);
  stackView_->setAxis(platform::UILayoutConstraintAxis::horizontal);
  stackView_->setAlignment(platform::UIStackViewAlignment::center);
  // equalCentering places the title and icon with equal space between their centres and at least
  // 10 points between their edges.
  stackView_->setDistribution(platform::UIStackViewDistribution::equalCentering);
  stackView_->setSpacing(10);
  stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(stackView_);
  // The icon box is fixed at 44 by 22 whatever picture loads into it.
  platform::NSLayoutConstraint::activateConstraints({
      iconImageView_->heightAnchor()->constraintEqualToConstant(22),
      iconImageView_->widthAnchor()->constraintEqualToConstant(44),
      stackView_->topAnchor()->constraintEqualToAnchor(topAnchor(), 16),
      stackView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -16),
      stackView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), 16),
      stackView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor(), -8),
  });
}

}  // namespace morvik
