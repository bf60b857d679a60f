/*
 * Builds a card of sample controls on a 390x844 phone screen, lays them out, renders the card at
 * scale 3 and compares the pixels with a stored PNG through matchesSnapshot. The two login buttons
 * come from loginButton, whose logo image mark draws through the UIGraphics image-context calls. A
 * system button, a large spinner and a bar-style progress view fill the rest of the card.
 */
#include <gtest/gtest.h>

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIProgressView.h"
#include "platform/uikit/image/UIGraphicsImageContext.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"

namespace platform {
namespace {

// A round mark with a notch, drawn as the logo is: into an image context.
std::shared_ptr<UIImage> mark(const std::shared_ptr<UIColor>& color) {
  // Begin and End must pair. The image is taken before End, while this context is still the
  // current one.
  UIGraphicsBeginImageContextWithOptions({16, 16}, false, 0);
  CGContext* context = UIGraphicsGetCurrentContext();
  context->setFillColor(*color->cgColor());
  CGPath disc;
  disc.addArc({8, 8}, 8, 0, 6.2832, false);
  context->addPath(disc);
  context->fillPath();
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// green picks the filled style with a white title and mark. Otherwise the button is white with a
// 1-point grey border, a black title and a green mark.
std::shared_ptr<UIButton> loginButton(const CGRect& frame, bool green) {
  auto button = make<UIButton>(frame);
  button->setBackgroundColor(green ? UIColor::withRed(0.13, 0.63, 0.22, 1) : UIColor::white());
  button->layer()->setCornerRadius(4);
  if (!green) {
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(UIColor::withWhite(0.46, 1)->cgColor());
  }
  button->titleLabel()->setFont(UIFont::systemFont(14));
  button->titleLabel()->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
  // The leading spaces are measured as part of the title, so they leave a gap after the mark.
  button->setTitle("  Login with Morvik ID", UIControlState::normal());
  button->setTitleColor(green ? UIColor::white() : UIColor::black(), UIControlState::normal());
  button->setImage(mark(green ? UIColor::white() : UIColor::withRed(0.13, 0.63, 0.22, 1)), UIControlState::normal());
  button->setContentEdgeInsets({0, 16, 0, 16});
  return button;
}

// What a person checks: logo and title centred together in the button, the
// tail cut in a narrow one, a system button in its tint, a spinner, a bar.
TEST(ControlsSnapshotTest, ButtonsSpinnerAndProgressWithTheRealTextEngine) {
  const morvik::testing::ScopedScreen screen(UIDeviceProfile::phone390x844());
  const auto card = make<UIView>(CGRect{0, 0, 260, 200});
  card->setBackgroundColor(UIColor::withWhite(0.96, 1));
  card->addSubview(loginButton({10, 10, 240, 40}, true));
  // 140 wide, less 32 of insets and the 16-point mark, leaves 92 points for the title, where
  // byTruncatingTail cuts it.
  card->addSubview(loginButton({10, 60, 140, 30}, false));
  const auto reload = UIButton::withType(UIButtonType::system);
  reload->setFrame({10, 100, 120, 30});
  reload->setTintColor(UIColor::withRed(0.08, 0.56, 0.17, 1));
  reload->setTitle("Reload", UIControlState::normal());
  card->addSubview(reload);
  const auto spinner = make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::large);
  spinner->setCenter({200, 115});
  spinner->startAnimating();
  card->addSubview(spinner);
  const auto progress = make<UIProgressView>(UIProgressViewStyle::bar);
  progress->setFrame({10, 170, 240, 2});
  progress->setTrackTintColor(UIColor::withWhite(0.85, 1));
  progress->setProgress(0.6F);
  card->addSubview(progress);
  // Lays out each control's own subviews, such as a button's label and image, before rendering.
  for (const auto& view : card->subviews()) {
    view->layoutIfNeeded();
  }

  // Scale 3 matches the @3x file.
  EXPECT_TRUE(morvik::testing::matchesSnapshot(ViewRenderer::render(*card, 3),
                                               "tests/platform/uikit/controls/snapshots/controls@3x.png", 8));
}

}  // namespace
}  // namespace platform
