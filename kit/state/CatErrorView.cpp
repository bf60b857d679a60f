/*
 * Builds the error placeholder in two steps that must run in order: makeSubviews creates and
 * styles every subview, then setupLayout arranges them, since it reads the fields the first step
 * fills. A vertical stack centred in the view holds the picture, both labels and the button; the
 * wires image sits outside the stack and is held over the picture by matching its centre and size.
 * The dimming overlay is pinned to every edge, and the picture's size is chosen once from
 * compact_.
 */
#include "kit/state/CatErrorView.h"

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/resources/StringTable.h"
#include "kit/ImageAsset.h"
#include "kit/ViewLayoutHelpers.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::UIColor;

// Sizes in points; the compact picture is used when the view is built compact, the full one
// otherwise.
constexpr platform::CGSize kCompactPicture{75, 58};
constexpr platform::CGSize kFullPicture{155, 122};
constexpr platform::CGSize kReloadButton{343, 40};

// Makes a label from a string table key in the medium QVSans face at `size` points; it keeps the
// default single line unless the caller changes it.
std::shared_ptr<platform::UILabel> label(StringTable::Plain text, platform::CGFloat size) {
  auto made = platform::make<platform::UILabel>();
  made->setText(StringTable::text(text));
  made->setFont(QVSansText::medium().font(size));
  return made;
}

}  // namespace

void CatErrorView::didInit() {
  UIView::didInit();
  makeSubviews();
  setupLayout();
}

void CatErrorView::makeSubviews() {
  stackView_ = platform::make<platform::UIStackView>();
  stackView_->setAxis(platform::UILayoutConstraintAxis::vertical);
  stackView_->setAlignment(platform::UIStackViewAlignment::center);
  stackView_->setSpacing(10);
  // The stack is placed by the constraints in setupLayout; its arranged subviews are sized by the
  // stack itself.
  stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);

  imageUIView_ = platform::make<platform::UIImageView>(ImageAsset::catBig().image());
  imageUIView_->setContentMode(platform::UIViewContentMode::scaleAspectFill);

  wiresImageView_ = platform::make<platform::UIImageView>(
      ImageAsset::catBigWires().image()->withRenderingMode(platform::UIImageRenderingMode::alwaysTemplate));
  wiresImageView_->setTintColor(Palette::themeColor());
  wiresImageView_->setContentMode(platform::UIViewContentMode::scaleAspectFill);
  // Not in the stack, so it needs its own constraints to sit on top of the picture.
  wiresImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);

  titleLabel_ = label(StringTable::Plain::uiPersonalCabinetErrorsOhMistakeCameOut, 16);
  subtitleLabel_ = label(StringTable::Plain::uiPersonalCabinetErrorsCheckHereLater, 12);
  // Lets the longer subtitle wrap onto a second line instead of being cut at one.
  subtitleLabel_->setNumberOfLines(2);
  subtitleLabel_->setTextColor(UIColor::systemGray());

  reloadButton_ = platform::make<platform::UIButton>();
  // Read once from the main screen while building; the button's tint is not changed later by this
  // view.
  const bool dark =
      platform::UIScreen::main()->traitCollection().userInterfaceStyle == platform::UIUserInterfaceStyle::dark;
  reloadButton_->setTintColor(dark ? UIColor::white() : UIColor::black());
  reloadButton_->setBackgroundColor(Palette::themeColor());
  // Half the 40-point height, so the button's ends are fully rounded.
  reloadButton_->layer()->setCornerRadius(20);
  reloadButton_->setTitle(StringTable::text(StringTable::Plain::uiPersonalCabinetErrorsTryAgain),
                          platform::UIControlState::normal());
  reloadButton_->titleLabel()->setFont(QVSansText::semibold().font(14));
  // Touch-up-inside on the button calls reloadClicked on this view.
  reloadButton_->addTarget(platform::sharedFrom(this),
                           platform::Selector::of("reloadClicked", &CatErrorView::reloadClicked),
                           platform::UIControlEvents::touchUpInside());

  overlayView_ = platform::make<platform::UIView>();
  overlayView_->setHidden(true);
  overlayView_->setBackgroundColor(Palette::overlayDim());
  overlayView_->setTranslatesAutoresizingMaskIntoConstraints(false);
}

void CatErrorView::setupLayout() {
  setBackgroundColor(UIColor::clear());
  for (const auto& arranged :
       std::vector<std::shared_ptr<platform::UIView>>{imageUIView_, titleLabel_, subtitleLabel_, reloadButton_}) {
    stackView_->addArrangedSubview(arranged);
  }
  // Order sets the stacking: overlay at the back, then the stack, then the wires drawn over the
  // cat.
  addSubview(overlayView_);
  addSubview(stackView_);
  addSubview(wiresImageView_);
  // compact_ has no setter, so this choice holds for the view's whole life.
  const platform::CGSize picture = compact_ ? kCompactPicture : kFullPicture;
  platform::NSLayoutConstraint::activateConstraints({
      stackView_->centerYAnchor()->constraintEqualToAnchor(centerYAnchor()),
      stackView_->centerXAnchor()->constraintEqualToAnchor(centerXAnchor()),
      imageUIView_->widthAnchor()->constraintEqualToConstant(picture.width),
      imageUIView_->heightAnchor()->constraintEqualToConstant(picture.height),
      wiresImageView_->centerXAnchor()->constraintEqualToAnchor(imageUIView_->centerXAnchor()),
      wiresImageView_->centerYAnchor()->constraintEqualToAnchor(imageUIView_->centerYAnchor()),
      wiresImageView_->widthAnchor()->constraintEqualToAnchor(imageUIView_->widthAnchor()),
      wiresImageView_->heightAnchor()->constraintEqualToAnchor(imageUIView_->heightAnchor()),
      reloadButton_->widthAnchor()->constraintEqualToConstant(kReloadButton.width),
      reloadButton_->heightAnchor()->constraintEqualToConstant(kReloadButton.height),
  });
  // Overlay covers the whole view, behind the stack.
  pinToSuperviewEdges(*overlayView_);
}

void CatErrorView::reloadClicked(platform::UIControl& /*sender*/) {
  // An empty action is skipped, so a tap with no action set does nothing.
  if (reloadAction_) {
    reloadAction_();
  }
}

}  // namespace morvik
