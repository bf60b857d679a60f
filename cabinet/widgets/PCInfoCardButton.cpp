// GCC 12 takes the error of a moved load result holding this payload for
// possibly uninitialised (a false alarm inside std::variant's move).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "cabinet/widgets/PCInfoCardButton.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/loads/WidgetSkeleton.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/ImageAsset.h"
#include "kit/SharedImageLoading.h"
#include "platform/uikit/UIScreen.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/text/SkeletonTextProperties.h"

namespace morvik {
namespace {

using platform::NSLayoutConstraint;

// Timeout passed to the image loader for the title icon and the currency picture.
constexpr double kIconTimeout = 5.0;
// Card padding on the top, leading and bottom sides of the main stack and the placeholders; the
// trailing side keeps 30 points for the arrow.
constexpr platform::CGFloat kInset = 15;
// Gap inside each row and between the main stack's rows.
constexpr platform::CGFloat kSpacing = 5;
constexpr platform::CGFloat kIconSide = 15;

// A multi-line label in the given font and size; zero lines means no line limit.
std::shared_ptr<platform::UILabel> makeLabel(const FontConvertible& font, platform::CGFloat size) {
  auto label = platform::make<platform::UILabel>();
  label->setFont(font.font(size));
  label->setNumberOfLines(0);
  return label;
}

// A skeletonable placeholder line that is placed by explicit constraints rather than by a stack,
// so its autoresizing mask is turned off.
std::shared_ptr<platform::UILabel> makePlaceholderLabel() {
  auto label = platform::make<platform::UILabel>();
  SkeletonViewProperties::setIsSkeletonable(*label, true);
  SkeletonTextProperties::setLinesCornerRadius(*label, 7);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  return label;
}

// A horizontal pair, text then icon, centred vertically. It ignores touches, so taps reach the
// card.
std::shared_ptr<platform::UIStackView> makeRow(const std::shared_ptr<platform::UIView>& first,
                                               const std::shared_ptr<platform::UIView>& second) {
  auto row = platform::make<platform::UIStackView>();
  row->addArrangedSubview(first);
  row->addArrangedSubview(second);
  row->setAxis(platform::UILayoutConstraintAxis::horizontal);
  row->setSpacing(kSpacing);
  row->setAlignment(platform::UIStackViewAlignment::center);
  row->setUserInteractionEnabled(false);
  return row;
}

// The chevron in the grey of the main screen's style when the card is made.
std::shared_ptr<platform::UIImage> arrowImage() {
  // The style is read from the main screen once, when the card is built, so a later switch between
  // light and dark leaves the chevron's tint unchanged.
  const bool dark =
      platform::UIScreen::main()->traitCollection().userInterfaceStyle == platform::UIUserInterfaceStyle::dark;
  const auto tint = dark ? platform::UIColor::withRed(0.6746488, 0.6890887, 0.7148605, 1)
                         : platform::UIColor::withRed(0.5294023, 0.544161, 0.5656634, 1);
  return ImageAsset::chevronRight().image()->withTintColor(tint);
}

// Puts the picture at `address` into the view when it arrives; a failure
// leaves the view as it is.
void loadPicture(const std::shared_ptr<platform::UIImageView>& imageView, const std::string& address) {
  // A weak view reference keeps a slow download from holding on to a card that has gone.
  std::weak_ptr<platform::UIImageView> weakView = imageView;
  SharedImageLoading::loadImage(address, kIconTimeout, [weakView](SharedImageLoading::ImageResult result) {
    const auto view = weakView.lock();
    if (view && result && result.value()) view->setImage(result.value());
  });
}

}  // namespace

// cleanupDelegate_ starts empty: until setCleanupDelegate is called, an empty model is not
// removed.
PCInfoCardButton::PCInfoCardButton(PCInfoCardModel model, std::optional<std::string> load,
                                   std::shared_ptr<NetworkServiceProtocol> networkService,
                                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate)
    : model_(std::move(model)),
      networkService_(std::move(networkService)),
      load_(std::move(load)),
      delegate_(delegate) {}

// makeViews runs before setupViews, which adds and constrains the views it made. loadIfNeeded
// comes last because configure and the placeholders need both.
void PCInfoCardButton::didInit() {
  UIButton::didInit();
  makeViews();
  setupViews();
  loadIfNeeded();
  addTarget(platform::sharedFrom(this), platform::Selector::of("buttonTapped", &PCInfoCardButton::buttonTapped),
            platform::UIControlEvents::touchUpInside());
}

void PCInfoCardButton::makeViews() {
  titleUILabelShimmer_ = makePlaceholderLabel();
  descriptionLabelShimmer_ = makePlaceholderLabel();
  titleUILabel_ = makeLabel(QVSansText::themeMedium(), 14);
  titleIconImageView_ = platform::make<platform::UIImageView>();
  titleIconImageView_->setContentMode(platform::UIViewContentMode::scaleAspectFit);
  descriptionLabel_ = makeLabel(QVSansText::themeMedium(), 12);
  descriptionLabel_->setTextAlignment(platform::NSTextAlignment::left);
  descriptionLabel_->setTextColor(platform::UIColor::systemGray());
  valueLabel_ = makeLabel(QVSansText::themeSemibold(), 20);
  valueLabel_->setTextAlignment(platform::NSTextAlignment::left);
  valueIconImageView_ = platform::make<platform::UIImageView>();
  arrowImageView_ = platform::make<platform::UIImageView>();
  arrowImageView_->setImage(arrowImage());
  arrowImageView_->setContentMode(platform::UIViewContentMode::scaleAspectFill);
  // The arrow shows only when the constructor's model has a click; updateVisibility sets it again
  // after a load.
  arrowImageView_->setHidden(!model_.click);
  arrowImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // An invisible spacer between the title and the description, held to a low-priority height in
  // setupViews.
  dummyView_ = platform::make<platform::UIView>();
  dummyView_->setBackgroundColor(platform::UIColor::clear());
  titleStackView_ = makeRow(titleUILabel_, titleIconImageView_);
  valueStackView_ = makeRow(valueLabel_, valueIconImageView_);
  mainStackView_ = platform::make<platform::UIStackView>();
  // The card's order from top to bottom: title row, spacer, description, value row.
  for (const std::shared_ptr<platform::UIView>& view :
       {std::shared_ptr<platform::UIView>(titleStackView_), dummyView_,
        std::shared_ptr<platform::UIView>(descriptionLabel_), std::shared_ptr<platform::UIView>(valueStackView_)}) {
    mainStackView_->addArrangedSubview(view);
  }
  mainStackView_->setAxis(platform::UILayoutConstraintAxis::vertical);
  mainStackView_->setSpacing(kSpacing);
  // Leading alignment lets each row keep its own width instead of stretching to the card's width.
  mainStackView_->setAlignment(platform::UIStackViewAlignment::leading);
  mainStackView_->setContentMode(platform::UIViewContentMode::scaleToFill);
  // Touches pass through the stack to the card itself.
  mainStackView_->setUserInteractionEnabled(false);
  mainStackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void PCInfoCardButton::setupViews() {
  setBackgroundColor(Palette::cardBackground());
  layer()->setCornerRadius(20);
  layer()->setBorderWidth(1);
  layer()->setBorderColor(Palette::cardShadow()->cgColor());
  for (const std::shared_ptr<platform::UIView>& view :
       {std::shared_ptr<platform::UIView>(mainStackView_), std::shared_ptr<platform::UIView>(titleUILabelShimmer_),
        std::shared_ptr<platform::UIView>(descriptionLabelShimmer_),
        std::shared_ptr<platform::UIView>(arrowImageView_)}) {
    // The placeholders are siblings of the main stack, not part of it, so they are laid out from
    // the card's top edge independently of the stack.
    addSubview(view);
  }
  setTranslatesAutoresizingMaskIntoConstraints(false);
  // The stack's trailing and bottom edges use less-or-equal constraints, so the content may end
  // short of them. The arrow spans 20 to 10 points from the right edge, which leaves 10 points
  // clear of the stack's 30-point margin. While loading, the placeholders need 15 + 10 + 15 + 10 +
  // 19 = 69 points of card height.
  NSLayoutConstraint::activateConstraints({
      mainStackView_->topAnchor()->constraintEqualToAnchor(topAnchor(), kInset),
      mainStackView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kInset),
      mainStackView_->trailingAnchor()->constraintLessThanOrEqualToAnchor(trailingAnchor(), -30),
      mainStackView_->bottomAnchor()->constraintLessThanOrEqualToAnchor(bottomAnchor(), -kInset),
      titleIconImageView_->widthAnchor()->constraintEqualToConstant(kIconSide),
      titleIconImageView_->heightAnchor()->constraintEqualToConstant(kIconSide),
      valueIconImageView_->widthAnchor()->constraintEqualToConstant(kIconSide),
      valueIconImageView_->heightAnchor()->constraintEqualToConstant(kIconSide),
      arrowImageView_->widthAnchor()->constraintEqualToConstant(10),
      arrowImageView_->heightAnchor()->constraintEqualToConstant(20),
      arrowImageView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      arrowImageView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -10),
      titleUILabelShimmer_->topAnchor()->constraintEqualToAnchor(topAnchor(), kInset),
      titleUILabelShimmer_->leftAnchor()->constraintEqualToAnchor(leftAnchor(), kInset),
      titleUILabelShimmer_->widthAnchor()->constraintEqualToConstant(80),
      titleUILabelShimmer_->heightAnchor()->constraintEqualToConstant(10),
      descriptionLabelShimmer_->topAnchor()->constraintEqualToAnchor(titleUILabelShimmer_->bottomAnchor(), kInset),
      descriptionLabelShimmer_->leftAnchor()->constraintEqualToAnchor(leftAnchor(), kInset),
      descriptionLabelShimmer_->widthAnchor()->constraintEqualToConstant(150),
      descriptionLabelShimmer_->heightAnchor()->constraintEqualToConstant(10),
      descriptionLabelShimmer_->bottomAnchor()->constraintLessThanOrEqualToAnchor(bottomAnchor(), -19),
  });
  // A spacer that gives way to every required constraint of the card and to
  // its hugging, so a card nothing stretches fits its content. Its hugging
  // and the spacer at the same priority would leave the card's height
  // undecided.
  const auto spacer = dummyView_->heightAnchor()->constraintEqualToConstant(200);
  // Example: defaultLow is 250, so the spacer sits at 249.
  spacer->setPriority(platform::UILayoutPriority::defaultLow() + -1);
  spacer->setActive(true);
  // No row may take a negative height to shrink the card: an empty value row
  // or the spacer would pull the labels over each other.
  for (const std::shared_ptr<platform::UIView>& row : {std::shared_ptr<platform::UIView>(titleStackView_), dummyView_,
                                                       std::shared_ptr<platform::UIView>(valueStackView_)}) {
    row->heightAnchor()->constraintGreaterThanOrEqualToConstant(0)->setActive(true);
  }
}

void PCInfoCardButton::loadIfNeeded() {
  // Without a load link, the card configures from the constructor's model at once and asks the
  // host to re-measure.
  if (!load_) {
    configure();
    if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
    return;
  }
  // Only the two placeholder lines shimmer; the real labels have no text until configure fills
  // them.
  showWidgetSkeleton(*titleUILabelShimmer_);
  showWidgetSkeleton(*descriptionLabelShimmer_);
  // The result reaches handleLoadResult through the card reference that the loader passes in, not
  // through a capture.
  loadWidgetData<PCInfoCardModel, PCInfoCardButton>(
      *networkService_, *load_, platform::sharedFrom(this),
      [](PCInfoCardButton& card, WidgetLoadResult<PCInfoCardModel> result) { card.handleLoadResult(result); });
}

void PCInfoCardButton::handleLoadResult(const WidgetLoadResult<PCInfoCardModel>& result) {
  // A failed load leaves the model it was made with.
  if (result) model_.update(result.value());
  hideWidgetSkeleton(*titleUILabelShimmer_);
  hideWidgetSkeleton(*descriptionLabelShimmer_);
  configure();
  // Asked after every load, whether it succeeded or not, so the host re-measures with the card's
  // final content.
  if (const auto delegate = delegate_.lock()) delegate->recalculateHeight();
}

void PCInfoCardButton::configure() {
  // An empty model still has its labels set and its visibility updated below. With no cleanup
  // target set, the empty card stays.
  if (model_.isEmpty()) {
    if (const auto cleanup = cleanupDelegate_.lock()) cleanup->removeWidget(platform::sharedFrom(this));
  } else {
    // configure runs once per card, from loadIfNeeded or from handleLoadResult, so a non-empty
    // card reports show once.
    sendEvent(CabinetEventAction::show);
  }
  titleUILabel_->setText(ShownBounds::text(model_.title));
  descriptionLabel_->setText(ShownBounds::text(model_.description));
  // Only an exact match with kAwaitingPaymentText turns the description orange; any other text
  // keeps the systemGray from makeViews.
  if (model_.description == kAwaitingPaymentText) descriptionLabel_->setTextColor(Palette::accentOrange());
  valueLabel_->setText(ShownBounds::text(model_.value));
  // Pictures load asynchronously. Until one arrives, or if it fails, the icon view stays empty but
  // keeps its 15-point box unless updateVisibility hides it.
  if (model_.titleIcon) loadPicture(titleIconImageView_, *model_.titleIcon);
  if (model_.currency) loadPicture(valueIconImageView_, *model_.currency);
  updateVisibility();
}

void PCInfoCardButton::updateVisibility() {
  // Hidden arranged views take no space in their stack, so absent fields collapse their rows.
  titleUILabel_->setHidden(!isNonEmpty(model_.title));
  descriptionLabel_->setHidden(!isNonEmpty(model_.description));
  titleIconImageView_->setHidden(!isNonEmpty(model_.titleIcon));
  valueLabel_->setHidden(!isNonEmpty(model_.value));
  // The currency icon needs both a value and a currency; a currency without a value stays hidden.
  valueIconImageView_->setHidden(!isNonEmpty(model_.value) || !isNonEmpty(model_.currency));
  arrowImageView_->setHidden(!model_.click);
}

// With the delegate gone, nothing is sent. The element is set only when the model names its
// widget.
void PCInfoCardButton::sendEvent(CabinetEventAction action) {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  std::optional<CabinetEventElement> element;
  if (model_.widgetName) element = CabinetEventElement::custom(*model_.widgetName);
  delegate->sendAnalyticsEvent(AnalyticsEvent::personalCabinetProfitsWidget,
                               makeCabinetEventParams(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                      std::move(element), clickTargetText(model_.click)));
}

// sendEvent and the opening each lock the delegate separately; if the delegate is gone, neither
// happens.
void PCInfoCardButton::buttonTapped(platform::UIControl& /*sender*/) {
  sendEvent(CabinetEventAction::click);
  if (const auto delegate = delegate_.lock()) delegate->openClick(model_.click);
}

}  // namespace morvik
