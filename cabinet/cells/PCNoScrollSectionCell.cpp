/*
 * Lays out a horizontal row of widget views inside a table cell and tracks which of them are still
 * present. didInit builds the stack and calls layoutWidgets before adding the stack to the content
 * view, so an empty list asks for removal straight away. removeWidget, reached from info cards,
 * drops a view from the list and from the screen. Once the list is empty, askHostForRemoval passes
 * the whole cell to the host.
 */
#include "cabinet/cells/PCNoScrollSectionCell.h"

#include <algorithm>
#include <utility>

#include "cabinet/widgets/PCInfoCardButton.h"

namespace morvik {
namespace {

// This is the gap above and below the row inside the cell's content view.
constexpr platform::CGFloat kVerticalInset = 5;

}  // namespace

PCNoScrollSectionCell::PCNoScrollSectionCell(std::vector<std::shared_ptr<platform::UIView>> widgets,
                                             std::optional<std::string> identifier,
                                             const std::shared_ptr<PersonalCabinetViewDelegate>& delegate)
    : UITableViewCell(platform::UITableViewCellStyle::defaultStyle, std::move(identifier)),
      widgets_(std::move(widgets)),
      delegate_(delegate) {}

void PCNoScrollSectionCell::didInit() {
  UITableViewCell::didInit();
  stackView_ = platform::make<platform::UIStackView>();
  stackView_->setAxis(platform::UILayoutConstraintAxis::horizontal);
  stackView_->setSpacing(12);
  stackView_->setDistribution(platform::UIStackViewDistribution::fillEqually);
  stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
  setBackgroundColor(platform::UIColor::clear());
  layoutWidgets();
  contentView()->addSubview(stackView_);
  platform::NSLayoutConstraint::activateConstraints({
      stackView_->leadingAnchor()->constraintEqualToAnchor(contentView()->leadingAnchor()),
      stackView_->trailingAnchor()->constraintEqualToAnchor(contentView()->trailingAnchor()),
      stackView_->topAnchor()->constraintEqualToAnchor(contentView()->topAnchor(), kVerticalInset),
      stackView_->bottomAnchor()->constraintEqualToAnchor(contentView()->bottomAnchor(), -kVerticalInset),
  });
}

void PCNoScrollSectionCell::layoutWidgets() {
  if (widgets_.empty()) {
    askHostForRemoval();
    return;
  }
  // For example, with six views only indices 0 to 3 enter the stack; 4 and 5 stay in widgets_.
  const std::size_t shown = std::min(widgets_.size(), kShownWidgets);
  for (std::size_t index = 0; index < shown; ++index) {
    stackView_->addArrangedSubview(widgets_[index]);
    // Only info cards remove themselves through the row; the builder gives
    // the row's hotkeys and item rows no cleanup target.
    if (const auto card = std::dynamic_pointer_cast<PCInfoCardButton>(widgets_[index])) {
      card->setCleanupDelegate(platform::sharedFrom(this));
    }
  }
}

void PCNoScrollSectionCell::removeWidget(const std::shared_ptr<platform::UIView>& widget) {
  // The emptiness check counts every kept view, shown or not. With six views, the cell asks for
  // removal only once all six are gone.
  std::erase(widgets_, widget);
  widget->removeFromSuperview();
  if (widgets_.empty()) askHostForRemoval();
}

void PCNoScrollSectionCell::askHostForRemoval() {
  // The host is held weakly; once it is gone, the request is dropped.
  if (const auto delegate = delegate_.lock()) delegate->removeWidget(platform::sharedFrom(this));
}

}  // namespace morvik
