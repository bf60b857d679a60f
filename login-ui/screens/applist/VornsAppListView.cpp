/*
 * Builds the banking-application list's sheet. didInit first creates every subview through
 * makeSubviews, since the fields are null before it. It then adds them to the view and only
 * afterwards activates the constraints that tie them together. The table's height is fixed to
 * rowHeight times the row count and scrolling is off, so every row is always visible. Both buttons
 * forward their taps to the weakly held delegate, and a tap is ignored once the delegate is gone.
 */
#include "login-ui/screens/applist/VornsAppListView.h"

#include "core/appearance/Palette.h"
#include "core/appearance/QVSansText.h"
#include "core/resources/StringTable.h"
#include "kit/DeviceNotch.h"
#include "kit/ImageAsset.h"
#include "kit/ViewLayoutHelpers.h"
#include "login-ui/screens/applist/VornsAppCell.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::UIControlState;

// The inset shared by the title, the close button and the stack, on both sides.
constexpr CGFloat kMargin = 16;
constexpr CGFloat kCloseSide = 32;
// Without a notch the buttons keep clear of the screen's bottom edge.
constexpr CGFloat kBottomGapWithoutNotch = 34;

}  // namespace

VornsAppListView::VornsAppListView(bool isUnstableExist, int numberOfTableCells)
    : platform::UIView(platform::CGRect::zero()),
      numberOfTableCells_(numberOfTableCells),
      isUnstableExist_(isUnstableExist) {}

// Masking to bounds clips the gradient and all content to the 16-point rounded corners.
void VornsAppListView::didInit() {
  UIView::didInit();
  layer()->setCornerRadius(16);
  layer()->setMasksToBounds(true);
  makeSubviews();
  // The gradient goes in first, so it lies beneath the title, the close button and the stack.
  addSubview(gradientView_);
  addSubview(titleLabel_);
  addSubview(closeButton_);
  addSubview(stackView_);
  // The constraints join anchors of different subviews, which needs them all in this view's
  // hierarchy first.
  activateConstraints();
}

void VornsAppListView::makeSubviews() {
  // One shared reference to this view serves as the target of both buttons.
  const auto self = platform::sharedFrom(this);

  gradientView_ = platform::make<TwoGradientView>();
  gradientView_->setStartColor(Palette::listGradientStart());
  gradientView_->setEndColor(Palette::listGradientEnd());

  titleLabel_ = platform::make<platform::UILabel>();
  titleLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
  titleLabel_->setText(StringTable::text(StringTable::Plain::uiVornAppListChooseApp));
  titleLabel_->setTextColor(Palette::primaryText());
  titleLabel_->setFont(QVSansText::medium().font(16));

  closeButton_ = platform::make<platform::UIButton>();
  closeButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
  closeButton_->setImage(ImageAsset::crossSmall().image(), UIControlState::normal());
  closeButton_->setImageEdgeInsets({4, 4, 4, 4});
  closeButton_->setBackgroundColor(Palette::closeButtonFill());
  closeButton_->layer()->setCornerRadius(8);
  closeButton_->layer()->setMasksToBounds(true);
  closeButton_->addTarget(self, platform::Selector::of("actionTap", &VornsAppListView::actionTap),
                          platform::UIControlEvents::touchUpInside());

  // The table never scrolls, because its height constraint already fits every row. The row height
  // and the estimate are equal, so the layout does not change once the real heights are known.
  tableView_ = platform::make<platform::UITableView>();
  tableView_->registerCell<VornsAppCell>(VornsAppCell::identifier());
  tableView_->setBackgroundColor(platform::UIColor::clear());
  tableView_->setScrollEnabled(false);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setShowsHorizontalScrollIndicator(false);
  tableView_->setSeparatorStyle(platform::UITableViewCellSeparatorStyle::none);
  tableView_->setRowHeight(rowHeight);
  tableView_->setEstimatedRowHeight(rowHeight);

  openLastAppButton_ = platform::make<platform::UIButton>();
  openLastAppButton_->setTitle(StringTable::text(StringTable::Plain::uiVornAppListOpenLast), UIControlState::normal());
  openLastAppButton_->titleLabel()->setFont(QVSansText::semibold().font(14));
  openLastAppButton_->titleLabel()->setTextColor(platform::UIColor::white());
  openLastAppButton_->setTitleColor(platform::UIColor::white(), UIControlState::normal());
  openLastAppButton_->setBackgroundColor(Palette::brandGreen());
  openLastAppButton_->layer()->setCornerRadius(12);
  openLastAppButton_->layer()->setMasksToBounds(true);
  openLastAppButton_->addTarget(self, platform::Selector::of("openLastAction", &VornsAppListView::openLastAction),
                                platform::UIControlEvents::touchUpInside());
  // A hidden arranged subview takes no space in a stack view, so without an unstable application
  // the 12-point spacing and the 48-point button both disappear.
  openLastAppButton_->setHidden(!isUnstableExist_);

  stackView_ = platform::make<platform::UIStackView>();
  stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  stackView_->setAxis(platform::UILayoutConstraintAxis::vertical);
  stackView_->setAlignment(platform::UIStackViewAlignment::fill);
  stackView_->setDistribution(platform::UIStackViewDistribution::fill);
  stackView_->setSpacing(12);
  stackView_->addArrangedSubview(tableView_);
  stackView_->addArrangedSubview(openLastAppButton_);
}

void VornsAppListView::activateConstraints() {
  pinToSuperviewEdges(*gradientView_);
  // With a notch the stack ends at the safe area's bottom; without one it ends 34 points above it.
  const CGFloat bottomGap = deviceHasNotch() ? 0 : kBottomGapWithoutNotch;
  // Below the window's safe area, while the sheet slides in or out, the
  // content keeps its size instead.
  const auto stackBottom =
      stackView_->bottomAnchor()->constraintEqualToAnchor(safeAreaLayoutGuide()->bottomAnchor(), -bottomGap);
  stackBottom->setPriority(platform::UILayoutPriority{999});
  // The title sits 12 points from the top and is 48 high. The close button is 32 by 32, centred on
  // the title. The stack starts 8 points below the title. With three rows the table is 74 × 3 =
  // 222 points high, so the sheet's height follows from its content.
  platform::NSLayoutConstraint::activateConstraints({
      titleLabel_->topAnchor()->constraintEqualToAnchor(topAnchor(), 12),
      titleLabel_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kMargin),
      titleLabel_->trailingAnchor()->constraintEqualToAnchor(closeButton_->leadingAnchor(), -20),
      titleLabel_->heightAnchor()->constraintEqualToConstant(48),
      closeButton_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kMargin),
      closeButton_->centerYAnchor()->constraintEqualToAnchor(titleLabel_->centerYAnchor()),
      closeButton_->widthAnchor()->constraintEqualToConstant(kCloseSide),
      closeButton_->heightAnchor()->constraintEqualToConstant(kCloseSide),
      stackView_->topAnchor()->constraintEqualToAnchor(titleLabel_->bottomAnchor(), 8),
      stackView_->leadingAnchor()->constraintEqualToAnchor(leadingAnchor(), kMargin),
      stackView_->trailingAnchor()->constraintEqualToAnchor(trailingAnchor(), -kMargin),
      stackBottom,
      tableView_->heightAnchor()->constraintEqualToConstant(rowHeight * numberOfTableCells_),
      openLastAppButton_->heightAnchor()->constraintEqualToConstant(48),
  });
}

// The close button; nothing happens if the delegate is gone.
void VornsAppListView::actionTap(platform::UIControl&) {
  if (const auto listener = delegate()) {
    listener->close();
  }
}

// The open-last button; nothing happens if the delegate is gone.
void VornsAppListView::openLastAction(platform::UIControl&) {
  if (const auto listener = delegate()) {
    listener->openLastApp();
  }
}

}  // namespace morvik
