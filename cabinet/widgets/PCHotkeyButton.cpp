/*
 * Builds one hotkey button of a cabinet row and drives it from construction to tap. didInit makes
 * the caption and the icon tile and lays them out through setupViews. Then loadIfNeeded either
 * configures at once or shows placeholders and waits for handleLoadResult. Two bottom constraints,
 * one on the stack and one on the caption placeholder, take turns being active, so the button's
 * height follows whichever is shown. After every configuration the delegate recalculates height,
 * and buttonClicked reports and forwards the click.
 */
#include "cabinet/widgets/PCHotkeyButton.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/loads/WidgetSkeleton.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/SharedImageLoading.h"
#include "platform/uikit/UIScreen.h"
#include "skeleton/SkeletonViewProperties.h"

namespace morvik {
namespace {

using platform::NSLayoutConstraint;

constexpr double kIconTimeout = 5.0;
constexpr platform::CGFloat kIconSide = 56;
constexpr platform::CGFloat kWideButton = 70;
constexpr platform::CGFloat kNarrowButton = 56;
// From the fourth hotkey on, a row on a screen narrower than this gets
// narrow buttons so that it fits.
constexpr platform::CGFloat kNarrowScreenWidth = 350;
constexpr platform::CGFloat kInset = 10;

}  // namespace

// The screen width is read once here, so the narrow-button choice in setupViews does not follow
// later changes of screen size.
PCHotkeyButton::PCHotkeyButton(PCHotkeyModel model, int totalNumber, int countNumber, std::optional<std::string> load,
                               std::shared_ptr<NetworkServiceProtocol> networkService,
                               const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                               const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate)
    : cleanupDelegate_(cleanupDelegate),
      model_(std::move(model)),
      networkService_(std::move(networkService)),
      load_(std::move(load)),
      delegate_(delegate),
      totalNumber_(totalNumber),
      countNumber_(countNumber),
      screenWidth_(platform::UIScreen::main()->bounds().size.width) {}

void PCHotkeyButton::didInit() {
  UIButton::didInit();
  titleUILabel_ = platform::make<platform::UILabel>();
  titleUILabel_->setTextAlignment(platform::NSTextAlignment::center);
  titleUILabel_->setNumberOfLines(2);
  titleUILabel_->setFont(QVSansText::themeMedium().font(11));

  iconImageView_ = platform::make<platform::UIImageView>();
  iconImageView_->setContentMode(platform::UIViewContentMode::center);
  iconImageView_->layer()->setCornerRadius(12.88);
  iconImageView_->setClipsToBounds(true);
  SkeletonViewProperties::setIsSkeletonable(*iconImageView_, true);

  // setupViews must run before loadIfNeeded, because showSkeletons and handleLoadResult toggle the
  // two bottom constraints that setupViews creates.
  setupViews();
  loadIfNeeded();
}

// Built on first use and reused after that. It needs iconImageView_ and titleUILabel_ to exist
// already, and didInit makes them before setupViews calls this.
const std::shared_ptr<platform::UIStackView>& PCHotkeyButton::stackView() {
  if (!stackView_) {
    stackView_ = platform::make<platform::UIStackView>();
    stackView_->addArrangedSubview(iconImageView_);
    stackView_->addArrangedSubview(titleUILabel_);
    stackView_->setAxis(platform::UILayoutConstraintAxis::vertical);
    stackView_->setAlignment(platform::UIStackViewAlignment::center);
    stackView_->setSpacing(kInset);
    stackView_->setUserInteractionEnabled(false);
    stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  return stackView_;
}

const std::shared_ptr<platform::UIImageView>& PCHotkeyButton::titleSheemerImageView() {
  if (!titleSheemerImageView_) {
    titleSheemerImageView_ = platform::make<platform::UIImageView>();
    SkeletonViewProperties::setIsSkeletonable(*titleSheemerImageView_, true);
    SkeletonViewProperties::setSkeletonCornerRadius(*titleSheemerImageView_, 6);
    titleSheemerImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  return titleSheemerImageView_;
}

void PCHotkeyButton::setupViews() {
  const auto& stack = stackView();
  const auto& placeholder = titleSheemerImageView();
  addSubview(stack);
  addSubview(placeholder);
  setTranslatesAutoresizingMaskIntoConstraints(false);
  // Created inactive. Only showSkeletons turns it on, in place of the stack's bottom constraint,
  // so that during a load the placeholder sets the height rather than the empty content.
  titleSheemerBottomConstraint_ =
      placeholder->bottomAnchor()->constraintLessThanOrEqualToAnchor(bottomAnchor(), -kInset);
  mainStackBottomConstraint_ = stack->bottomAnchor()->constraintLessThanOrEqualToAnchor(bottomAnchor(), -kInset);
  // Example: the fourth hotkey on a 320-point screen is 56 wide; the third one there, or the
  // fourth on a 375-point screen, is 70 wide.
  const platform::CGFloat width = countNumber_ >= 4 && screenWidth_ < kNarrowScreenWidth ? kNarrowButton : kWideButton;
  // A row that gives its hotkeys equal shares of its width (the no-scroll
  // row) widens or narrows them: the tile and caption stay centred.
  const auto widthConstraint = widthAnchor()->constraintEqualToConstant(width);
  // Just below required, so a required width from the enclosing row overrides this constant.
  widthConstraint->setPriority(platform::UILayoutPriority{999});
  NSLayoutConstraint::activateConstraints({
      widthConstraint,
      stack->topAnchor()->constraintEqualToAnchor(topAnchor(), kInset),
      stack->leftAnchor()->constraintEqualToAnchor(leftAnchor()),
      stack->rightAnchor()->constraintEqualToAnchor(rightAnchor()),
      mainStackBottomConstraint_,
      iconImageView_->widthAnchor()->constraintEqualToConstant(kIconSide),
      iconImageView_->heightAnchor()->constraintEqualToConstant(kIconSide),
      placeholder->heightAnchor()->constraintEqualToConstant(15),
      placeholder->topAnchor()->constraintEqualToAnchor(iconImageView_->bottomAnchor(), kInset),
      placeholder->leftAnchor()->constraintEqualToAnchor(leftAnchor()),
      placeholder->rightAnchor()->constraintEqualToAnchor(rightAnchor()),
  });
  addTarget(platform::sharedFrom(this), platform::Selector::of("buttonClicked", &PCHotkeyButton::buttonClicked),
            platform::UIControlEvents::touchUpInside());
}

void PCHotkeyButton::loadIfNeeded() {
  // Without a load link, the constructor's model is shown at once and the host recomputes its
  // height.
  if (!load_) {
    configure();
    if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
    return;
  }
  showSkeletons();
  loadWidgetData<PCHotkeyModel, PCHotkeyButton>(*networkService_, *load_, platform::sharedFrom(this),
                                                [](PCHotkeyButton& button, WidgetLoadResult<PCHotkeyModel> result) {
                                                  button.handleLoadResult(std::move(result));
                                                });
}

void PCHotkeyButton::showSkeletons() {
  showWidgetSkeleton(*titleSheemerImageView());
  showWidgetSkeleton(*iconImageView_);
  // Swaps which view bounds the bottom: while loading, the caption placeholder under the tile
  // does.
  mainStackBottomConstraint_->setActive(false);
  titleSheemerBottomConstraint_->setActive(true);
}

void PCHotkeyButton::handleLoadResult(WidgetLoadResult<PCHotkeyModel> result) {
  // A failed load leaves the model it was made with.
  if (result) model_.update(std::move(result).value());
  hideWidgetSkeleton(*titleSheemerImageView());
  hideWidgetSkeleton(*iconImageView_);
  titleSheemerBottomConstraint_->setActive(false);
  mainStackBottomConstraint_->setActive(true);
  configure();
  // Sent even when configure has removed an empty hotkey, so the host recomputes after every load.
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
}

void PCHotkeyButton::configure() {
  // An empty model removes the button through the cleanup target and leaves the caption and icon
  // unset. With the cleanup target gone, nothing happens.
  if (model_.isEmpty()) {
    if (const auto cleanup = cleanupDelegate_.lock()) cleanup->removeWidget(platform::sharedFrom(this));
    return;
  }
  titleUILabel_->setText(ShownBounds::text(model_.title));
  loadIcon(model_.icon);
}

void PCHotkeyButton::loadIcon(const std::optional<std::string>& icon) {
  // With no icon address, the tile shows plain theme colour straight away.
  if (!icon) {
    hideWidgetSkeleton(*iconImageView_);
    iconImageView_->setBackgroundColor(Palette::themeColor());
    return;
  }
  std::weak_ptr<PCHotkeyButton> weakSelf = platform::sharedFrom(this);
  // The callback holds the button weakly, so a button released before the image arrives is left
  // alone.
  SharedImageLoading::loadImage(*icon, kIconTimeout, [weakSelf](SharedImageLoading::ImageResult result) {
    const auto self = weakSelf.lock();
    if (!self) return;
    // Whether the load succeeded or failed, the placeholder goes and the theme colour is set. Only
    // a delivered image is drawn, tinted white.
    hideWidgetSkeleton(*self->iconImageView_);
    self->iconImageView_->setBackgroundColor(Palette::themeColor());
    if (result && result.value()) {
      self->iconImageView_->setImage(result.value()->withTintColor(platform::UIColor::white()));
    }
  });
}

void PCHotkeyButton::buttonClicked(platform::UIControl& /*sender*/) {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  delegate->sendAnalyticsEvent(
      AnalyticsEvent::personalCabinetHotKeysWidget,
      makeCabinetEventParams(CabinetEventAction::click, std::nullopt, std::nullopt, totalNumber_, model_.title,
                             std::nullopt, clickTargetText(model_.click)));
  // The click is forwarded as it is; the host decides what an absent click does.
  delegate->openClick(model_.click);
}

}  // namespace morvik
