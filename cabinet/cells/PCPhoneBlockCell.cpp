/*
 * Drives a phone row through placeholders, an optional load and a final model. didInit builds the
 * views, shows skeletons and calls loadIfNeeded. With a link, handleLoadResult merges the payload
 * into model_; without one, the given model is used at once. Both paths run the same three steps
 * in order: report or ask for removal, hide the skeletons, apply the model. applyModel sets text,
 * colour and visibility from model_ and fetches the icon separately.
 */
#include "cabinet/cells/PCPhoneBlockCell.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/builders/WidgetBuilders.h"
#include "cabinet/loads/WidgetSkeleton.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/SharedImageLoading.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/text/SkeletonTextProperties.h"

namespace morvik {
namespace {

// This is the timeout handed to SharedImageLoading for the icon fetch.
constexpr double kIconTimeout = 5.0;

}  // namespace

PCPhoneBlockCell::PCPhoneBlockCell(std::optional<std::string> load, PCPhoneBlockModel model,
                                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                                   std::shared_ptr<NetworkServiceProtocol> networkService,
                                   std::optional<std::string> identifier)
    : UITableViewCell(platform::UITableViewCellStyle::defaultStyle, std::move(identifier)),
      load_(std::move(load)),
      model_(std::move(model)),
      networkService_(std::move(networkService)),
      delegate_(delegate) {}

// Skeletons go up before the load starts; whichever path loadIfNeeded takes ends by hiding them.
void PCPhoneBlockCell::didInit() {
  UITableViewCell::didInit();
  setupViews();
  showSkeletons();
  loadIfNeeded();
  auto tap =
      platform::make<platform::UITapGestureRecognizer>(platform::sharedFrom(this), &PCPhoneBlockCell::buttonTapped);
  // Touches still reach the stack's subviews after the tap is recognized.
  tap->setCancelsTouchesInView(false);
  phoneAndArrowStackView_->addGestureRecognizer(tap);
}

void PCPhoneBlockCell::setupViews() {
  iconImageView_ = platform::make<platform::UIImageView>();
  iconImageView_->setContentMode(platform::UIViewContentMode::scaleAspectFit);
  iconImageView_->setClipsToBounds(true);
  iconImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  SkeletonViewProperties::setIsSkeletonable(*iconImageView_, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*iconImageView_, 7);
  phoneNumberLabel_ = platform::make<platform::UILabel>();
  phoneNumberLabel_->setNumberOfLines(0);
  phoneNumberLabel_->setTextAlignment(platform::NSTextAlignment::center);
  phoneNumberLabel_->setFont(QVSansText::themeMedium().font(15));
  SkeletonViewProperties::setIsSkeletonable(*phoneNumberLabel_, true);
  SkeletonTextProperties::setLinesCornerRadius(*phoneNumberLabel_, 7);
  phoneNumberLabel_->setText(std::string(kPlaceholderText));
  disclosureIndicatorImageView_ = makeChevronSymbolImageView();
  // The chevron starts hidden; applyModel shows it only when there is visible text and a click.
  disclosureIndicatorImageView_->setHidden(true);
  phoneAndArrowStackView_ = platform::make<platform::UIStackView>();
  phoneAndArrowStackView_->setAxis(platform::UILayoutConstraintAxis::horizontal);
  phoneAndArrowStackView_->setAlignment(platform::UIStackViewAlignment::center);
  phoneAndArrowStackView_->setSpacing(4);
  phoneAndArrowStackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // This bound is made here but left inactive. Until a picture arrives, only the minimum height of
  // 15 limits the icon.
  iconHeightBound_ =
      iconImageView_->heightAnchor()->constraintLessThanOrEqualToConstant(ShownBounds::maximumPhoneIconHeight);
  phoneAndArrowStackView_->addArrangedSubview(iconImageView_);
  phoneAndArrowStackView_->addArrangedSubview(phoneNumberLabel_);
  phoneAndArrowStackView_->addArrangedSubview(disclosureIndicatorImageView_);
  setBackgroundColor(platform::UIColor::clear());
  contentView()->addSubview(phoneAndArrowStackView_);
  // The icon is fixed at iconHeight_ (30) wide, the number is capped at 200 wide, and the row is
  // at least 35 high, centred horizontally in the cell.
  platform::NSLayoutConstraint::activateConstraints({
      iconImageView_->widthAnchor()->constraintEqualToConstant(iconHeight_),
      iconImageView_->heightAnchor()->constraintGreaterThanOrEqualToConstant(15),
      disclosureIndicatorImageView_->widthAnchor()->constraintEqualToConstant(8),
      disclosureIndicatorImageView_->heightAnchor()->constraintEqualToConstant(14),
      phoneNumberLabel_->widthAnchor()->constraintLessThanOrEqualToConstant(200),
      phoneNumberLabel_->heightAnchor()->constraintGreaterThanOrEqualToConstant(15),
      phoneAndArrowStackView_->heightAnchor()->constraintGreaterThanOrEqualToConstant(35),
      phoneAndArrowStackView_->topAnchor()->constraintEqualToAnchor(contentView()->topAnchor()),
      phoneAndArrowStackView_->bottomAnchor()->constraintEqualToAnchor(contentView()->bottomAnchor()),
      phoneAndArrowStackView_->centerXAnchor()->constraintEqualToAnchor(contentView()->centerXAnchor()),
      heightAnchor()->constraintGreaterThanOrEqualToConstant(100),
  });
}

void PCPhoneBlockCell::showSkeletons() {
  showWidgetSkeleton(*phoneNumberLabel_);
  showWidgetSkeleton(*iconImageView_);
}

void PCPhoneBlockCell::hideSkeletons() {
  hideWidgetSkeleton(*phoneNumberLabel_);
  hideWidgetSkeleton(*iconImageView_);
}

void PCPhoneBlockCell::loadIfNeeded() {
  if (load_) {
    // The callback gets the cell from loadWidgetData and runs handleLoadResult.
    loadWidgetData<PCPhoneBlockModel, PCPhoneBlockCell>(
        *networkService_, *load_, platform::sharedFrom(this),
        [](PCPhoneBlockCell& cell, WidgetLoadResult<PCPhoneBlockModel> result) { cell.handleLoadResult(result); });
    return;
  }
  // Without a link, the section's own model is final, so the same steps as a finished load run at
  // once.
  reportOrAskForRemoval();
  hideSkeletons();
  applyModel();
}

void PCPhoneBlockCell::handleLoadResult(const WidgetLoadResult<PCPhoneBlockModel>& result) {
  // A failed load leaves the section's own model.
  if (result) model_.update(result.value());
  // This runs after a failed load too, so a section model without a number also asks for the row's
  // removal.
  reportOrAskForRemoval();
  hideSkeletons();
  applyModel();
}

void PCPhoneBlockCell::reportOrAskForRemoval() {
  // An empty number keeps the row; only a missing one removes it.
  if (model_.value) {
    sendEvent(CabinetEventAction::show);
  } else if (const auto delegate = delegate_.lock()) {
    delegate->removeWidget(platform::sharedFrom(this));
  }
}

void PCPhoneBlockCell::applyModel() {
  // The icon is hidden first; only a delivered picture shows it again.
  iconImageView_->setHidden(true);
  phoneNumberLabel_->setText(ShownBounds::text(model_.value));
  if (model_.icon) {
    // The callback holds the cell weakly. A gone cell or a failed fetch leaves the icon hidden.
    std::weak_ptr<PCPhoneBlockCell> weakSelf = platform::sharedFrom(this);
    SharedImageLoading::loadImage(*model_.icon, kIconTimeout, [weakSelf](SharedImageLoading::ImageResult result) {
      const auto self = weakSelf.lock();
      if (!self || !result) return;
      self->iconImageView_->setHidden(false);
      // The box follows its picture up to a bound; the picture is fitted inside.
      self->iconHeightBound_->setActive(true);
      self->iconImageView_->setImage(result.value());
      // This is checked after the picture is set: with no number, the icon is hidden again, though
      // its height bound stays active.
      if (!self->model_.value) self->iconImageView_->setHidden(true);
    });
  }
  // The theme colour marks a tappable number; a number without a click is system gray.
  const auto colour = model_.click ? Palette::themeColor() : platform::UIColor::systemGray();
  phoneNumberLabel_->setTextColor(colour);
  disclosureIndicatorImageView_->setTintColor(colour);
  // A missing or empty number hides the whole row, icon and chevron included.
  phoneAndArrowStackView_->setHidden(!isNonEmpty(model_.value));
  // The check reads the label's shown text, so the chevron appears only alongside visible text and
  // a click.
  disclosureIndicatorImageView_->setHidden(!(isNonEmpty(phoneNumberLabel_->text()) && model_.click));
}

// The event is the user-info event for the phone block's phone element, carrying the click's
// target text.
void PCPhoneBlockCell::sendEvent(CabinetEventAction action) {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  delegate->sendAnalyticsEvent(
      AnalyticsEvent::personalCabinetUserInfoWidget,
      makeCabinetEventParams(action, CabinetEventWidget::phoneBlock, std::nullopt, std::nullopt, std::nullopt,
                             CabinetEventElement::phone(), clickTargetText(model_.click)));
}

void PCPhoneBlockCell::buttonTapped() {
  // The event is sent before the host opens the click.
  sendEvent(CabinetEventAction::click);
  if (const auto delegate = delegate_.lock()) delegate->openClick(model_.click);
}

}  // namespace morvik
