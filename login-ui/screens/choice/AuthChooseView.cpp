/*
 * Builds the authorization choice sheet. A picture header (background, logo, illustration and
 * close button) sits above a sheet-coloured part holding a title, a description naming the
 * partner, and the continue and enter-by-phone buttons. didInit needs its steps in order:
 * makeSubviews and makeButtons fill the fields, buildHierarchy nests them, and activateConstraints
 * then links views across containers, which needs them in one hierarchy. Each button forwards its
 * tap to the delegate, and the tap is ignored when the delegate is gone.
 */
#include "login-ui/screens/choice/AuthChooseView.h"

#include <utility>

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/resources/StringTable.h"
#include "kit/ImageAsset.h"
#include "kit/UIUtils.h"
#include "kit/ViewLayoutHelpers.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::UIColor;
using platform::UIControlState;

// The picture header's fixed pieces.
constexpr CGFloat kLogoSide = 78;
// The illustration is pinned 10 points below the header's top and flush with its bottom, so its
// 187-point height fixes the header at 10 + 187 = 197 points. The logo, 58 + 78 = 136 points down,
// fits inside that.
constexpr platform::CGSize kHalfMan{243, 187};
constexpr CGFloat kCloseSide = 32;
constexpr CGFloat kButtonHeight = 40;

// Autoresizing is off, so only constraints place and size the image.
std::shared_ptr<platform::UIImageView> imageView(ImageAsset asset) {
  auto view = platform::make<platform::UIImageView>(asset.image());
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

// Zero lines lets the text wrap onto as many lines as it needs.
std::shared_ptr<platform::UILabel> multilineLabel(std::string text, std::shared_ptr<platform::UIFont> font,
                                                  std::shared_ptr<UIColor> color) {
  auto label = platform::make<platform::UILabel>();
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  label->setText(std::move(text));
  label->setFont(std::move(font));
  label->setTextColor(std::move(color));
  label->setNumberOfLines(0);
  return label;
}

// Fill distribution; spacing and cross-axis alignment are chosen per stack.
std::shared_ptr<platform::UIStackView> verticalStack(CGFloat spacing, platform::UIStackViewAlignment alignment) {
  auto stack = platform::make<platform::UIStackView>();
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  stack->setAxis(platform::UILayoutConstraintAxis::vertical);
  stack->setSpacing(spacing);
  stack->setAlignment(alignment);
  stack->setDistribution(platform::UIStackViewDistribution::fill);
  return stack;
}

// A null background is passed for the top and main containers.
std::shared_ptr<platform::UIView> container(std::shared_ptr<UIColor> background) {
  auto view = platform::make<platform::UIView>();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  view->setBackgroundColor(std::move(background));
  return view;
}

// A filled answer button 40 high with rounded corners.
std::shared_ptr<platform::UIButton> answerButton(StringTable::Plain title, std::shared_ptr<UIColor> titleColor,
                                                 std::shared_ptr<UIColor> background) {
  auto button = platform::make<platform::UIButton>();
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  button->setTitle(StringTable::text(title), UIControlState::normal());
  button->setTitleColor(std::move(titleColor), UIControlState::normal());
  button->titleLabel()->setFont(QVSansText::semibold().font(14));
  button->setBackgroundColor(std::move(background));
  button->layer()->setCornerRadius(12);
  // The height is activated at once on the button itself; its width comes from the filling button
  // stack.
  button->heightAnchor()->constraintEqualToConstant(kButtonHeight)->setActive(true);
  return button;
}

}  // namespace

AuthChooseView::AuthChooseView(std::string partnerName)
    : platform::UIView(platform::CGRect::zero()), partnerName_(std::move(partnerName)) {}

void AuthChooseView::didInit() {
  UIView::didInit();
  makeSubviews();
  makeButtons();
  buildHierarchy();
  activateConstraints();
}

void AuthChooseView::makeSubviews() {
  // Pinned to the header's edges later, so it stretches to whatever size the header ends up.
  backgroundImageView_ = imageView(ImageAsset("gradient_background"));

  logoImageView_ = imageView(ImageAsset::morvikLogo());
  logoImageView_->setBackgroundColor(UIColor::clear());
  logoImageView_->layer()->setCornerRadius(20);
  // The size constraints involve only the logo itself, so they can be activated before it joins
  // any hierarchy.
  applyShadow(*logoImageView_, Palette::logoShadow(), {0, 12}, 5, 0.24F);
  platform::NSLayoutConstraint::activateConstraints({
      logoImageView_->widthAnchor()->constraintEqualToConstant(kLogoSide),
      logoImageView_->heightAnchor()->constraintEqualToConstant(kLogoSide),
  });

  halfManImageView_ = imageView(ImageAsset::halfMan());
  halfManImageView_->setBackgroundColor(UIColor::clear());
  platform::NSLayoutConstraint::activateConstraints({
      halfManImageView_->widthAnchor()->constraintEqualToConstant(kHalfMan.width),
      halfManImageView_->heightAnchor()->constraintEqualToConstant(kHalfMan.height),
  });

  headerLabel_ = multilineLabel(StringTable::text(StringTable::Plain::uiAuthChooseOpenMorvikbank),
                                QVSansText::bold().font(20), Palette::primaryText());
  // The partner's name is formatted into the description text.
  descritionLabel_ =
      multilineLabel(StringTable::text(StringTable::Format::uiAuthChooseItIsSafeToOpenValue, {partnerName_}),
                     QVSansText::medium().font(14), Palette::secondaryText());

  // The labels hug the leading edge, while the buttons stretch across the full width.
  labelsStackView_ = verticalStack(16, platform::UIStackViewAlignment::leading);
  buttonsStackView_ = verticalStack(8, platform::UIStackViewAlignment::fill);
  mainStackView_ = verticalStack(24, platform::UIStackViewAlignment::fill);
  topContainerView_ = container(nullptr);
  bottomContainerView_ = container(Palette::sheetBackground());
  mainContainerView_ = container(nullptr);
}

void AuthChooseView::makeButtons() {
  const auto self = platform::sharedFrom(this);

  // The initial frame is 44 by 44, but with autoresizing off the 32-by-32 constraints below decide
  // its size at layout.
  closeButton_ = platform::make<platform::UIButton>(platform::CGRect{0, 0, 44, 44});
  closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
  closeButton_->setImage(ImageAsset::crossSmall().image(), UIControlState::normal());
  closeButton_->setImageEdgeInsets({4, 4, 4, 4});
  // The sheet's colour at half opacity, so the picture shows through behind the cross.
  closeButton_->setBackgroundColor(Palette::sheetBackground()->withAlphaComponent(0.5));
  closeButton_->layer()->setCornerRadius(8);
  closeButton_->layer()->setMasksToBounds(true);
  closeButton_->addTarget(self, platform::Selector::of("closeButtonAction:", &AuthChooseView::closeButtonAction),
                          platform::UIControlEvents::touchUpInside());
  platform::NSLayoutConstraint::activateConstraints({
      closeButton_->widthAnchor()->constraintEqualToConstant(kCloseSide),
      closeButton_->heightAnchor()->constraintEqualToConstant(kCloseSide),
  });

  // White title on brand green.
  continueButton_ =
      answerButton(StringTable::Plain::uiAuthChooseContinue, UIColor::withRed(1, 1, 1, 1), Palette::brandGreen());
  continueButton_->addTarget(self,
                             platform::Selector::of("continueButtonAction:", &AuthChooseView::continueButtonAction),
                             platform::UIControlEvents::touchUpInside());

  // The pale green stays the same in the dark style.
  enterByPhoneButton_ = answerButton(StringTable::Plain::uiAuthChooseEnterByPhone, Palette::brandGreen(),
                                     UIColor::withRed(224.0 / 255, 251.0 / 255, 225.0 / 255, 1));
  enterByPhoneButton_->addTarget(
      self, platform::Selector::of("enterByPhoneButtonAction:", &AuthChooseView::enterByPhoneButtonAction),
      platform::UIControlEvents::touchUpInside());
}

// The background goes in first and the close button last, so the button lies above the
// illustration it overlaps in the header's top-right corner and takes taps there.
void AuthChooseView::buildHierarchy() {
  for (const auto& subview :
       {std::static_pointer_cast<UIView>(backgroundImageView_), std::static_pointer_cast<UIView>(logoImageView_),
        std::static_pointer_cast<UIView>(halfManImageView_), std::static_pointer_cast<UIView>(closeButton_)}) {
    topContainerView_->addSubview(subview);
  }
  labelsStackView_->addArrangedSubview(headerLabel_);
  labelsStackView_->addArrangedSubview(descritionLabel_);
  buttonsStackView_->addArrangedSubview(continueButton_);
  buttonsStackView_->addArrangedSubview(enterByPhoneButton_);
  mainStackView_->addArrangedSubview(labelsStackView_);
  mainStackView_->addArrangedSubview(buttonsStackView_);
  bottomContainerView_->addSubview(mainStackView_);
  mainContainerView_->addSubview(topContainerView_);
  mainContainerView_->addSubview(bottomContainerView_);
  addSubview(mainContainerView_);
}

void AuthChooseView::activateConstraints() {
  // The background fills the top container, which is its superview.
  pinToSuperviewEdges(*backgroundImageView_);
  // The window's bottom inset: the sheet's own background runs under the
  // home indicator.
  const auto keyWindow = UIUtils::currentKeyWindow();
  // Without a key window the inset is 0.
  const CGFloat bottomInset = keyWindow ? keyWindow->safeAreaInsets().bottom : 0;
  const auto& top = topContainerView_;
  const auto& bottom = bottomContainerView_;
  const auto& main = mainContainerView_;
  // The main container's bottom may sit up to the window's bottom inset below this view's bottom.
  // For example, with an inset of 34, the sheet-coloured part can reach 34 points past the view's
  // edge. The stack keeps 24 points at the top and sides of the bottom part and 32 at its bottom.
  platform::NSLayoutConstraint::activateConstraints({
      logoImageView_->leadingAnchor()->constraintEqualToAnchor(top->leadingAnchor(), 24),
      logoImageView_->topAnchor()->constraintEqualToAnchor(top->topAnchor(), 58),
      halfManImageView_->topAnchor()->constraintEqualToAnchor(top->topAnchor(), 10),
      halfManImageView_->trailingAnchor()->constraintEqualToAnchor(top->trailingAnchor()),
      halfManImageView_->bottomAnchor()->constraintEqualToAnchor(top->bottomAnchor()),
      closeButton_->topAnchor()->constraintEqualToAnchor(top->topAnchor(), 22),
      closeButton_->trailingAnchor()->constraintEqualToAnchor(top->trailingAnchor(), -20),
      mainStackView_->topAnchor()->constraintEqualToAnchor(bottom->topAnchor(), 24),
      mainStackView_->leadingAnchor()->constraintEqualToAnchor(bottom->leadingAnchor(), 24),
      mainStackView_->trailingAnchor()->constraintEqualToAnchor(bottom->trailingAnchor(), -24),
      mainStackView_->bottomAnchor()->constraintEqualToAnchor(bottom->bottomAnchor(), -32),
      top->topAnchor()->constraintEqualToAnchor(main->topAnchor()),
      top->leadingAnchor()->constraintEqualToAnchor(main->leadingAnchor()),
      top->trailingAnchor()->constraintEqualToAnchor(main->trailingAnchor()),
      bottom->topAnchor()->constraintEqualToAnchor(top->bottomAnchor()),
      bottom->leadingAnchor()->constraintEqualToAnchor(main->leadingAnchor()),
      bottom->trailingAnchor()->constraintEqualToAnchor(main->trailingAnchor()),
      bottom->bottomAnchor()->constraintEqualToAnchor(main->bottomAnchor()),
      main->topAnchor()->constraintEqualToAnchor(topAnchor()),
      main->leadingAnchor()->constraintEqualToAnchor(leadingAnchor()),
      main->trailingAnchor()->constraintEqualToAnchor(trailingAnchor()),
      main->bottomAnchor()->constraintLessThanOrEqualToAnchor(bottomAnchor(), bottomInset),
  });
}

// The close button; nothing happens if the delegate is gone.
void AuthChooseView::closeButtonAction(platform::UIControl&) {
  if (const auto listener = delegate()) {
    listener->closeButtonTapped();
  }
}

// The continue button; nothing happens if the delegate is gone.
void AuthChooseView::continueButtonAction(platform::UIControl&) {
  if (const auto listener = delegate()) {
    listener->continueButtonTapped();
  }
}

// The enter-by-phone button; nothing happens if the delegate is gone.
void AuthChooseView::enterByPhoneButtonAction(platform::UIControl&) {
  if (const auto listener = delegate()) {
    listener->enterByPhoneButtonTapped();
  }
}

}  // namespace morvik
