/*
 * Builds navigation bar decorations: a coloured line pinned by constraints just under the bar, and
 * a title view of two labels stacked vertically. Both work only on the controller or item passed
 * in and keep no state of their own.
 */
#include "kit/NavigationBarHelpers.h"

#include <algorithm>

#include "platform/uikit/controllers/UINavigationBar.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {
namespace {

// Copies the line's text, font and colour onto a new label; alignment stays at the label's default
// unless the caller changes it.
std::shared_ptr<platform::UILabel> lineLabel(const NavigationTitleLine& line) {
  auto label = platform::make<platform::UILabel>();
  label->setText(line.text);
  label->setFont(line.font);
  label->setTextColor(line.color);
  return label;
}

}  // namespace

void addBottomLine(platform::UINavigationController& controller, const std::shared_ptr<platform::UIColor>& color,
                   platform::CGFloat height) {
  const auto& bar = controller.navigationBar();
  // Setting this key on the bar switches off its own shadow line, so only the line added below
  // shows.
  bar->setValue(true, "hidesShadow");
  const auto line = platform::make<platform::UIView>();
  line->setBackgroundColor(color);
  line->setTranslatesAutoresizingMaskIntoConstraints(false);
  bar->addSubview(line);
  // The top is tied to the bar's bottom, so the line lies outside the bar's bounds, and the width
  // and centre constraints keep it spanning the bar.
  platform::NSLayoutConstraint::activateConstraints({
      line->widthAnchor()->constraintEqualToAnchor(bar->widthAnchor()),
      line->heightAnchor()->constraintEqualToConstant(height),
      line->centerXAnchor()->constraintEqualToAnchor(bar->centerXAnchor()),
      line->topAnchor()->constraintEqualToAnchor(bar->bottomAnchor()),
  });
}

void setTwoLineTitle(platform::UINavigationItem& item, const NavigationTitleLine& title,
                     const NavigationTitleLine& subtitle) {
  const auto titleLabel = lineLabel(title);
  titleLabel->sizeToFit();
  const auto subtitleLabel = lineLabel(subtitle);
  subtitleLabel->setTextAlignment(platform::NSTextAlignment::center);
  subtitleLabel->sizeToFit();

  const auto stack = platform::UIStackView::withArrangedSubviews({titleLabel, subtitleLabel});
  stack->setAxis(platform::UILayoutConstraintAxis::vertical);
  stack->setDistribution(platform::UIStackViewDistribution::equalCentering);
  stack->setAlignment(platform::UIStackViewAlignment::center);
  // The labels are fitted first so the stack takes the wider fitted width; for example, widths 120
  // and 90 give a frame of 120 by 35.
  stack->setFrame({0, 0, std::max(titleLabel->frame().width(), subtitleLabel->frame().width()), 35});

  titleLabel->sizeToFit();
  subtitleLabel->sizeToFit();
  item.setTitleView(stack);
}

}  // namespace morvik
