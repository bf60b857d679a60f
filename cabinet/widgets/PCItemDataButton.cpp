/*
 * Builds one tappable cabinet row and the placeholder row shown in its place while rows load.
 * didInit wires the tap, makes the subviews, lays them out and then either configures from the
 * given model or, when a load link is present, shows the shimmer bar and loads the payload through
 * loadWidgetData. The load callback merges the result into the model and configures. A failed load
 * and an empty model both end in askForRemoval, which acts only while the weakly held cleanup
 * target still lives. The placeholder holds a bar alone, centred in a band of row height.
 */
#include "cabinet/widgets/PCItemDataButton.h"

#include <utility>

#include "cabinet/bounds/ShownBounds.h"
#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/loads/ImageViewLoading.h"
#include "cabinet/loads/WidgetSkeleton.h"
#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "kit/ImageAsset.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "skeleton/SkeletonViewProperties.h"

namespace morvik {
namespace {

using platform::NSLayoutConstraint;

// These are shared by both row kinds so their bars line up. The placeholder's top and bottom
// margins, (56 - 20) / 2 = 18 each, give it the real row's 56-point height.
constexpr platform::CGFloat kLeadingInset = 16;
constexpr platform::CGFloat kTrailingInset = 8;
constexpr platform::CGFloat kRowHeight = 56;
constexpr platform::CGFloat kBarHeight = 20;

}  // namespace

// Only stores its inputs; no view exists until didInit runs. The two delegates end up in weak_ptr
// fields, so the row never keeps the host or the list alive.
PCItemDataButton::PCItemDataButton(PCItemDataButtonModel model, std::optional<std::string> load,
                                   std::shared_ptr<NetworkServiceProtocol> networkService,
                                   const std::shared_ptr<PersonalCabinetViewDelegate>& delegate,
                                   const std::shared_ptr<PersonalCabinetWidgetCleanupProtocol>& cleanupDelegate)
    : cleanupDelegate_(cleanupDelegate),
      model_(std::move(model)),
      networkService_(std::move(networkService)),
      load_(std::move(load)),
      delegate_(delegate) {}

void PCItemDataButton::didInit() {
  UIView::didInit();
  setBackgroundColor(platform::UIColor::clear());
  // sharedFrom(this) needs the row to be owned by a shared_ptr already, which is why it must be
  // made with platform::make and why this is in didInit rather than the constructor.
  addGestureRecognizer(
      platform::make<platform::UITapGestureRecognizer>(platform::sharedFrom(this), &PCItemDataButton::buttonTapped));
  // The order matters: setupViews dereferences the views makeViews creates, and loadIfNeeded may
  // call configure, which writes into the label and the icon view.
  makeViews();
  setupViews();
  loadIfNeeded();
}

void PCItemDataButton::makeViews() {
  iconImageView_ = platform::make<platform::UIImageView>();
  iconImageView_->setTintColor(Palette::themeColor());
  SkeletonViewProperties::setIsSkeletonable(*iconImageView_, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*iconImageView_, 10);
  iconImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  titleLabel_ = platform::make<platform::UILabel>();
  titleLabel_->setFont(QVSansText::themeMedium().font(15));
  titleLabel_->setTextColor(Palette::secondaryText());
  titleLabel_->setNumberOfLines(2);
  arrowIconImageView_ = platform::make<platform::UIImageView>(ImageAsset::disclosure().image());
  separatorView_ = platform::make<SeparatorView>();
  separatorView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  stackView_ = platform::make<platform::UIStackView>();
  stackView_->setAxis(platform::UILayoutConstraintAxis::horizontal);
  stackView_->setSpacing(8);
  stackView_->setAlignment(platform::UIStackViewAlignment::center);
  stackView_->setDistribution(platform::UIStackViewDistribution::equalCentering);
  stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The bar is added last in setupViews, so it draws over the icon and the title while the
  // skeleton runs.
  shimmerView_ = makeShimmerBar();
}

void PCItemDataButton::setupViews() {
  stackView_->addArrangedSubview(titleLabel_);
  stackView_->addArrangedSubview(arrowIconImageView_);
  addSubview(iconImageView_);
  addSubview(stackView_);
  addSubview(separatorView_);
  addSubview(shimmerView_);
  // The stack is pinned to the row's top and bottom, so this 56-point height sets the row's
  // height. At priority 999 it gives way to a required height from the container instead of
  // breaking the layout.
  const auto rowHeight = stackView_->heightAnchor()->constraintEqualToConstant(kRowHeight);
  rowHeight->setPriority(platform::UILayoutPriority{999});
  // The icon is 36×36 at 16 from the leading edge, and the stack starts 12 after the icon and ends
  // 8 before the trailing edge. The separator runs from the stack's start to 8 before the stack's
  // end, which is 16 from the row's edge.
  NSLayoutConstraint::activateConstraints({
      iconImageView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      iconImageView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kLeadingInset),
      iconImageView_->widthAnchor()->constraintEqualToConstant(36),
      iconImageView_->heightAnchor()->constraintEqualToConstant(36),
      arrowIconImageView_->widthAnchor()->constraintEqualToConstant(24),
      arrowIconImageView_->heightAnchor()->constraintEqualToConstant(24),
      stackView_->topAnchor()->constraintEqualToAnchor(topAnchor()),
      stackView_->leadingAnchor()->constraintEqualToAnchor(iconImageView_->trailingAnchor(), 12),
      stackView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kTrailingInset),
      stackView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor()),
      rowHeight,
      separatorView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor()),
      separatorView_->leadingAnchor()->constraintEqualToAnchor(stackView_->leadingAnchor()),
      separatorView_->trailingAnchor()->constraintEqualToAnchor(stackView_->trailingAnchor(), -kTrailingInset),
      shimmerView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kLeadingInset),
      shimmerView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kTrailingInset),
      shimmerView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      shimmerView_->heightAnchor()->constraintEqualToConstant(kBarHeight),
  });
}

void PCItemDataButton::loadIfNeeded() {
  // The list it sits in re-measures itself; the row never asks the host to.
  if (!load_) {
    configure();
    return;
  }
  // The skeleton starts before the request, so the bar runs for the whole wait.
  showWidgetSkeleton(*shimmerView_);
  // The callback gets the row back as a reference and routes the result into handleLoadResult.
  loadWidgetData<PCItemDataButtonModel, PCItemDataButton>(
      *networkService_, *load_, platform::sharedFrom(this),
      [](PCItemDataButton& row, WidgetLoadResult<PCItemDataButtonModel> result) { row.handleLoadResult(result); });
}

void PCItemDataButton::handleLoadResult(const WidgetLoadResult<PCItemDataButtonModel>& result) {
  if (!result) {
    // Left as it is: without a cleanup target the bar keeps running.
    askForRemoval();
    return;
  }
  // The model is updated before configure reads it, and the skeleton is taken off first, so the
  // title and icon appear as the bar goes.
  model_.update(result.value());
  hideWidgetSkeleton(*shimmerView_);
  configure();
}

void PCItemDataButton::configure() {
  titleLabel_->setText(ShownBounds::text(model_.title));
  loadImage(iconImageView_, model_.iconUrlString, true, platform::UIImageRenderingMode::alwaysTemplate);
  // An empty model still gets its text and image set before removal is asked.
  if (model_.isEmpty()) askForRemoval();
}

void PCItemDataButton::askForRemoval() {
  // If the list is already gone the lock fails and the row simply stays.
  if (const auto cleanup = cleanupDelegate_.lock()) cleanup->removeWidget(platform::sharedFrom(this));
}

// The event is sent before the click is opened. If the host has been released, the tap does
// nothing at all.
void PCItemDataButton::buttonTapped() {
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  // Of the seven parameter positions only the last is filled: the click's target text.
  delegate->sendAnalyticsEvent(
      AnalyticsEvent::personalCabinetPopupScreen,
      makeCabinetEventParams(CabinetEventAction::click, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, clickTargetText(model_.click)));
  delegate->openClick(model_.click);
}

void PCItemDataSkeletonButton::didInit() {
  UIView::didInit();
  setBackgroundColor(platform::UIColor::clear());
  shimmerView_ = makeShimmerBar();
  addSubview(shimmerView_);
  // The top and bottom offsets are what give this row its height, since nothing else in it has
  // one.
  NSLayoutConstraint::activateConstraints({
      shimmerView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kLeadingInset),
      shimmerView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kTrailingInset),
      shimmerView_->heightAnchor()->constraintEqualToConstant(kBarHeight),
      shimmerView_->topAnchor()->constraintEqualToAnchor(topAnchor(), (kRowHeight - kBarHeight) / 2),
      shimmerView_->bottomAnchor()->constraintEqualToAnchor(bottomAnchor(), -(kRowHeight - kBarHeight) / 2),
  });
  // Started on the next turn, when the placeholder already sits in its list.
  platform::DispatchQueue::main()->async(
      [weakSelf = std::weak_ptr<PCItemDataSkeletonButton>(platform::sharedFrom(this))] {
        // The capture is weak, so a placeholder dropped before this turn is not kept alive and the
        // block just returns.
        const auto self = weakSelf.lock();
        if (!self) return;
        // Hiding first restarts the skeleton from scratch even if it was already marked as shown.
        hideWidgetSkeleton(*self->shimmerView_);
        showWidgetSkeleton(*self->shimmerView_);
      });
}

// The null check covers a placeholder destroyed before didInit made its bar.
PCItemDataSkeletonButton::~PCItemDataSkeletonButton() {
  if (shimmerView_) hideWidgetSkeleton(*shimmerView_);
}

}  // namespace morvik
