/*
 * Builds the user header cell: a vertical stack of avatar, name, a phone row and a hotkey row,
 * drawn over a rounded card whose top edge runs through the avatar's centre. The phone row holds a
 * badge, the number and a chevron. While loading, three shimmer views on the card stand in for the
 * content. showSkeletons and hideSkeletons swap them with the main stack and switch which of two
 * bottom constraints sizes the cell. didInit builds and constrains the views, adds the taps and
 * calls loadIfNeeded, which ends in configure either at once or after handleLoadResult merges the
 * payload. configure fills the views from model_ and rebuilds the hotkeys with the cell as cleanup
 * target, and their removals come back through removeWidget.
 */
#include "cabinet/cells/PCUserInfoCell.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/builders/WidgetBuilders.h"
#include "cabinet/cells/ArrangedSubviews.h"
#include "cabinet/loads/ImageViewLoading.h"
#include "cabinet/loads/WidgetSkeleton.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "skeleton/SkeletonViewProperties.h"

namespace morvik {
namespace {

using platform::NSLayoutConstraint;

// This is the side margin of the name and the phone row within the content view.
constexpr platform::CGFloat kSideInset = 30;

// Makes a blank, skeletonable box placed by constraints; its corner radius sets how round the
// shimmer looks.
std::shared_ptr<platform::UIImageView> makeShimmerView(float cornerRadius) {
  auto view = platform::make<platform::UIImageView>();
  SkeletonViewProperties::setIsSkeletonable(*view, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*view, cornerRadius);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

std::shared_ptr<platform::UIStackView> makeStack(platform::UILayoutConstraintAxis axis,
                                                 platform::UIStackViewAlignment alignment, platform::CGFloat spacing) {
  auto stack = platform::make<platform::UIStackView>();
  stack->setAxis(axis);
  stack->setAlignment(alignment);
  stack->setSpacing(spacing);
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  return stack;
}

// Makes a centred label in the given font and size that wraps to any number of lines.
std::shared_ptr<platform::UILabel> makeCentredLabel(const FontConvertible& font, platform::CGFloat size) {
  auto label = platform::make<platform::UILabel>();
  label->setFont(font.font(size));
  label->setNumberOfLines(0);
  label->setTextAlignment(platform::NSTextAlignment::center);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  return label;
}

}  // namespace

PCUserInfoCell::PCUserInfoCell(std::optional<std::string> load, PCUserInfoModel model,
                               const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                               NetworkServiceMaker makeNetworkService, std::optional<std::string> identifier)
    : UITableViewCell(platform::UITableViewCellStyle::defaultStyle, std::move(identifier)),
      iconSize_(ShownBounds::iconSize(model.iconSize.value_or(PCUserInfoModel::kDefaultIconSize))),
      load_(std::move(load)),
      model_(std::move(model)),
      makeNetworkService_(std::move(makeNetworkService)),
      networkService_(makeNetworkService_()),
      delegate_(delegate) {}

void PCUserInfoCell::didInit() {
  UITableViewCell::didInit();
  makeViews();
  setupViews();
  // Image views and labels ignore touches by default, so each one is enabled before its tap is
  // added.
  iconImageView_->setUserInteractionEnabled(true);
  iconImageView_->addGestureRecognizer(
      platform::make<platform::UITapGestureRecognizer>(platform::sharedFrom(this), &PCUserInfoCell::avatarTapped));
  phoneNumberLabel_->setUserInteractionEnabled(true);
  phoneNumberLabel_->addGestureRecognizer(
      platform::make<platform::UITapGestureRecognizer>(platform::sharedFrom(this), &PCUserInfoCell::phoneNumberTapped));
  // The load comes last, once every view and constraint it touches exists.
  loadIfNeeded();
}

void PCUserInfoCell::makeViews() {
  // The avatar is first built from the section's model; configure later gives it the final one.
  iconImageView_ = platform::make<UserAvatarView>(
      UserAvatarView::AvatarModel{model_.icon, ShownBounds::text(model_.initials), iconSize_});
  iconImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  nameLabel_ = makeCentredLabel(QVSansText::themeSemibold(), 24);
  badgeImageView_ = platform::make<platform::UIImageView>();
  badgeImageView_->setContentMode(platform::UIViewContentMode::scaleAspectFill);
  badgeImageView_->setClipsToBounds(true);
  phoneNumberLabel_ = makeCentredLabel(QVSansText::themeMedium(), 15);
  disclosureIndicator_ = makeChevronSymbolImageView();
  backdropView_ = platform::make<platform::UIView>();
  // The card has the card background, 24-point corners and a one-point border in the card shadow
  // colour.
  backdropView_->setBackgroundColor(Palette::cardBackground());
  backdropView_->layer()->setCornerRadius(24);
  backdropView_->layer()->setBorderWidth(1);
  backdropView_->layer()->setBorderColor(Palette::cardShadow()->cgColor());
  backdropView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  using Axis = platform::UILayoutConstraintAxis;
  using Alignment = platform::UIStackViewAlignment;
  mainStackView_ = makeStack(Axis::vertical, Alignment::center, 10);
  phoneAndArrowStackView_ = makeStack(Axis::horizontal, Alignment::center, 4);
  // Hotkeys are top-aligned so that buttons of different heights line up along their tops.
  hotkeysStackView_ = makeStack(Axis::horizontal, Alignment::top, 10);
  // The shimmer corner radii are 24 for the avatar, 11 for the name and 8 for the phone.
  iconSheemerView_ = makeShimmerView(24);
  nameShemmerView_ = makeShimmerView(11);
  phoneShemmerView_ = makeShimmerView(8);
}

void PCUserInfoCell::setupViews() {
  setBackgroundColor(platform::UIColor::clear());
  for (const std::shared_ptr<platform::UIView>& view :
       {std::shared_ptr<platform::UIView>(iconImageView_), std::shared_ptr<platform::UIView>(nameLabel_),
        std::shared_ptr<platform::UIView>(phoneAndArrowStackView_),
        std::shared_ptr<platform::UIView>(hotkeysStackView_)}) {
    // The stack order is avatar, name, phone row, then hotkeys.
    mainStackView_->addArrangedSubview(view);
  }
  phoneAndArrowStackView_->addArrangedSubview(badgeImageView_);
  phoneAndArrowStackView_->addArrangedSubview(phoneNumberLabel_);
  phoneAndArrowStackView_->addArrangedSubview(disclosureIndicator_);
  backdropView_->addSubview(iconSheemerView_);
  backdropView_->addSubview(nameShemmerView_);
  backdropView_->addSubview(phoneShemmerView_);
  const auto& content = contentView();
  // The card is added before the main stack so it is drawn behind it.
  content->addSubview(backdropView_);
  content->addSubview(mainStackView_);

  // The avatar and its shimmer use the same side, so both start at the same size.
  const platform::CGFloat side = avatarSide();
  iconImageViewWidthConstraint_ = iconImageView_->widthAnchor()->constraintEqualToConstant(side);
  iconImageViewHeightConstraint_ = iconImageView_->heightAnchor()->constraintEqualToConstant(side);
  // While loading, this ends the card 10 points below the phone shimmer. It is made here and
  // switched on by showSkeletons.
  shimmerBottomConstraint_ =
      phoneShemmerView_->bottomAnchor()->constraintEqualToAnchor(backdropView_->bottomAnchor(), -10);
  mainStackBottomConstraint_ = mainStackView_->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor(), -10);
  // Priority 999 lets this bottom give way rather than break when it conflicts with a required
  // constraint. Like the shimmer bottom, it is switched by the skeleton methods rather than
  // activated here.
  mainStackBottomConstraint_->setPriority(platform::UILayoutPriority{999});
  // The card begins at the avatar's vertical centre, and the avatar shimmer is centred on the
  // card's top edge. So both the loading and the loaded layout show the avatar half over the card.
  NSLayoutConstraint::activateConstraints({
      mainStackView_->topAnchor()->constraintEqualToAnchor(content->topAnchor(), 5),
      mainStackView_->leadingAnchor()->constraintGreaterThanOrEqualToAnchor(content->leadingAnchor()),
      mainStackView_->trailingAnchor()->constraintLessThanOrEqualToAnchor(content->trailingAnchor()),
      nameLabel_->leftAnchor()->constraintEqualToAnchor(content->leftAnchor(), kSideInset),
      nameLabel_->rightAnchor()->constraintEqualToAnchor(content->rightAnchor(), -kSideInset),
      phoneAndArrowStackView_->leftAnchor()->constraintGreaterThanOrEqualToAnchor(content->leftAnchor(), kSideInset),
      phoneAndArrowStackView_->rightAnchor()->constraintLessThanOrEqualToAnchor(content->rightAnchor(), -kSideInset),
      iconImageViewWidthConstraint_,
      iconImageViewHeightConstraint_,
      badgeImageView_->widthAnchor()->constraintEqualToConstant(28),
      badgeImageView_->heightAnchor()->constraintEqualToConstant(14),
      disclosureIndicator_->widthAnchor()->constraintEqualToConstant(8),
      disclosureIndicator_->heightAnchor()->constraintEqualToConstant(14),
      backdropView_->topAnchor()->constraintEqualToAnchor(iconImageView_->centerYAnchor()),
      backdropView_->bottomAnchor()->constraintEqualToAnchor(content->bottomAnchor(), -5),
      backdropView_->leadingAnchor()->constraintEqualToAnchor(content->leadingAnchor()),
      backdropView_->trailingAnchor()->constraintEqualToAnchor(content->trailingAnchor()),
      iconSheemerView_->centerYAnchor()->constraintEqualToAnchor(backdropView_->topAnchor()),
      iconSheemerView_->centerXAnchor()->constraintEqualToAnchor(content->centerXAnchor()),
      iconSheemerView_->widthAnchor()->constraintEqualToConstant(side),
      iconSheemerView_->heightAnchor()->constraintEqualToConstant(side),
      nameShemmerView_->topAnchor()->constraintEqualToAnchor(iconSheemerView_->bottomAnchor(), 10),
      nameShemmerView_->centerXAnchor()->constraintEqualToAnchor(content->centerXAnchor()),
      nameShemmerView_->widthAnchor()->constraintEqualToConstant(250),
      nameShemmerView_->heightAnchor()->constraintEqualToConstant(30),
      phoneShemmerView_->topAnchor()->constraintEqualToAnchor(nameShemmerView_->bottomAnchor(), 10),
      phoneShemmerView_->centerXAnchor()->constraintEqualToAnchor(content->centerXAnchor()),
      phoneShemmerView_->widthAnchor()->constraintEqualToConstant(200),
      phoneShemmerView_->heightAnchor()->constraintEqualToConstant(20),
  });
}

platform::CGFloat PCUserInfoCell::avatarSide() const {
  // Returns the model's iconSize when present, else iconSize_, passed through
  // ShownBounds::iconSize. configure reapplies it because a payload may change the size.
  return ShownBounds::iconSize(model_.iconSize.value_or(iconSize_));
}

void PCUserInfoCell::showSkeletons() {
  // The shimmers are shown, the main stack is hidden, and the bottom switches from the main stack
  // to the phone shimmer, so the cell's height follows the shimmers.
  for (const auto& view : {iconSheemerView_, nameShemmerView_, phoneShemmerView_}) {
    showWidgetSkeleton(*view);
    view->setHidden(false);
  }
  mainStackView_->setHidden(true);
  mainStackBottomConstraint_->setActive(false);
  shimmerBottomConstraint_->setActive(true);
}

void PCUserInfoCell::hideSkeletons() {
  for (const auto& view : {iconSheemerView_, nameShemmerView_, phoneShemmerView_}) {
    hideWidgetSkeleton(*view);
    view->setHidden(true);
  }
  // This reverses showSkeletons, deactivating the shimmer bottom before the main one is turned on,
  // so only one bottom constraint is active at a time.
  shimmerBottomConstraint_->setActive(false);
  mainStackBottomConstraint_->setActive(true);
  mainStackView_->setHidden(false);
}

void PCUserInfoCell::loadIfNeeded() {
  // Skeletons go up first; without a link they come straight down and the section's own model is
  // applied.
  showSkeletons();
  if (!load_) {
    hideSkeletons();
    configure();
    return;
  }
  // The callback gets the cell through loadWidgetData and runs handleLoadResult.
  loadWidgetData<PCUserInfoModel, PCUserInfoCell>(
      *networkService_, *load_, platform::sharedFrom(this),
      [](PCUserInfoCell& cell, WidgetLoadResult<PCUserInfoModel> result) { cell.handleLoadResult(result); });
}

void PCUserInfoCell::handleLoadResult(const WidgetLoadResult<PCUserInfoModel>& result) {
  // A failed load leaves the section's own model.
  if (result) model_.update(result.value());
  hideSkeletons();
  configure();
  // The header's height can change with the payload, so the host recalculates it.
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
}

void PCUserInfoCell::configure() {
  const auto delegate = delegate_.lock();
  if (model_.isEmpty()) {
    // An empty model asks the host to remove the cell and leaves every view as it is.
    if (delegate) delegate->removeWidget(platform::sharedFrom(this));
    return;
  }
  const platform::CGFloat side = avatarSide();
  // The avatar's constraints and model take the side again, since the payload may carry a new
  // iconSize.
  iconImageViewWidthConstraint_->setConstant(side);
  iconImageViewHeightConstraint_->setConstant(side);
  iconImageView_->setModel({model_.icon, ShownBounds::text(model_.initials), side});
  iconImageView_->configure();

  nameLabel_->setText(ShownBounds::text(model_.title));
  nameLabel_->setHidden(!isNonEmpty(model_.title));

  phoneNumberLabel_->setText(ShownBounds::text(model_.value));
  phoneNumberLabel_->setTextColor(model_.click ? Palette::themeColor() : platform::UIColor::systemGray());
  // A missing or empty number hides the whole phone row; the chevron shows only with a click.
  phoneAndArrowStackView_->setHidden(!isNonEmpty(model_.value));
  disclosureIndicator_->setHidden(!model_.click);

  // The badge loads from the model's badge link with automatic rendering.
  loadImage(badgeImageView_, model_.badge, true, platform::UIImageRenderingMode::automatic);

  // The hotkeys are rebuilt from scratch on each configure, and the stack is emptied before
  // refilling so no old button remains.
  hotkeyWidgets_.clear();
  for (auto& button : buildHotkeyButtons(model_.widgets, delegate, platform::sharedFrom(this), makeNetworkService_)) {
    hotkeyWidgets_.push_back(std::move(button));
  }
  removeAllArrangedSubviews(*hotkeysStackView_);
  for (const auto& button : hotkeyWidgets_) hotkeysStackView_->addArrangedSubview(button);
  // An empty hotkey row is hidden so it takes no space in the stack.
  hotkeysStackView_->setHidden(hotkeyWidgets_.empty());

  // The hotkey show event carries the number of buttons built, for example 3 for three hotkeys.
  if (!hotkeyWidgets_.empty() && delegate) {
    delegate->sendAnalyticsEvent(
        AnalyticsEvent::personalCabinetHotKeysWidget,
        makeCabinetEventParams(CabinetEventAction::show, std::nullopt, static_cast<int>(hotkeyWidgets_.size()),
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  }
  // The user-info show event goes out on every configure that gets this far, with no element.
  sendUserInfoEvent(CabinetEventAction::show, std::nullopt);
}

void PCUserInfoCell::sendUserInfoEvent(CabinetEventAction action, std::optional<CabinetEventElement> element) {
  const auto delegate = delegate_.lock();
  // Events need the host; without it, nothing is sent.
  if (!delegate) return;
  delegate->sendAnalyticsEvent(AnalyticsEvent::personalCabinetUserInfoWidget,
                               makeCabinetEventParams(action, CabinetEventWidget::userInfo, std::nullopt, std::nullopt,
                                                      std::nullopt, std::move(element), clickTargetText(model_.click)));
}

void PCUserInfoCell::avatarTapped() {
  if (const auto delegate = delegate_.lock()) delegate->openClick(model_.iconClick);
  // The event names the header's click, not the avatar's.
  sendUserInfoEvent(CabinetEventAction::click, CabinetEventElement::avatar());
}

void PCUserInfoCell::phoneNumberTapped() {
  if (const auto delegate = delegate_.lock()) delegate->openClick(model_.click);
  // The phone tap opens the model's click and names the phone element in its event.
  sendUserInfoEvent(CabinetEventAction::click, CabinetEventElement::phone());
}

void PCUserInfoCell::removeWidget(const std::shared_ptr<platform::UIView>& widget) {
  // A hotkey asking to go is dropped from the list and hidden, not taken out of the stack. The row
  // hides once no hotkeys are left.
  std::erase(hotkeyWidgets_, widget);
  widget->setHidden(true);
  hotkeysStackView_->setHidden(hotkeyWidgets_.empty());
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
}

}  // namespace morvik
