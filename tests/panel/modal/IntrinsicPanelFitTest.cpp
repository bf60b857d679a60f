/*
 * Presents a one-state sheet whose height comes from its content, then checks that the content was
 * measured at the width it is shown at. The label must take its wrapped height, the button must
 * end kGap above the safe bottom, and the surface's top must sit its intrinsic height above the
 * safe bottom. The fixture builds the window, a layout with a single Full state held by an
 * intrinsic anchor at offset 0 against the safe area, and the content before presenting. The test
 * parameter chooses pinned or stacked content, and both run the same checks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "panel/controller/SheetPanelController.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::UIView;
using State = SheetPanelState;

// These margins and sizes feed both the constraints and the expected positions, so the final
// distance check reads kInset + wrapped + kGap.
constexpr CGFloat kInset = 24;
constexpr CGFloat kGap = 16;
constexpr CGFloat kButtonHeight = 48;
const std::string kLongText =
    "This is a secure way to log in with your account: the partner will not get access to your "
    "application, and there will be nothing else to set up or to remember afterwards";

// A one-state sheet as tall as its content, presented on a phone. Its
// content is a wrapping text above a button, either pinned one below the
// other or arranged by a stack view (which asks the panel for a second
// layout pass as it rises).
class IntrinsicPanelFitTest : public testing::MainLoopTest, public ::testing::WithParamInterface<bool> {
protected:
  IntrinsicPanelFitTest() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The layout is put on the delegate before setDelegate, since the panel takes its delegate's
    // layout when the delegate is given.
    recorder->layout = std::make_shared<testing::TestLayout>(
        SheetPanelPosition::bottom, State::Full(),
        SheetPanelAnchors{{State::Full(), SheetPanelIntrinsicLayoutAnchor::absoluteOffset(
                                              0, SheetPanelLayoutReferenceGuide::safeArea)}});
    panel->setDelegate(recorder);
    // Zero lines lets the label wrap into as many lines as its width needs.
    label->setNumberOfLines(0);
    label->setText(kLongText);
    button->setTitle("Log in another way", platform::UIControlState::normal());
    buildContent(GetParam());
    panel->setContentViewController(content);
  }

  void buildContent(bool stacked) {
    const auto view = content->view();
    std::shared_ptr<UIView> top = label;
    std::shared_ptr<UIView> bottom = button;
    // In stacked mode top and bottom both name the stack, so the pins below apply to it as one
    // block and the stack's spacing supplies the gap.
    if (stacked) {
      const auto stack = platform::make<platform::UIStackView>();
      stack->setAxis(platform::UILayoutConstraintAxis::vertical);
      stack->setSpacing(kGap);
      stack->addArrangedSubview(label);
      stack->addArrangedSubview(button);
      top = bottom = stack;
    }
    for (const auto& part : {top, bottom}) {
      part->setTranslatesAutoresizingMaskIntoConstraints(false);
      view->addSubview(part);
    }
    platform::NSLayoutConstraint::activateConstraints({
        top->topAnchor()->constraintEqualToAnchor(view->topAnchor(), kInset),
        // The surface runs past the screen's bottom: the content only must
        // not end below it.
        bottom->bottomAnchor()->constraintLessThanOrEqualToAnchor(view->bottomAnchor(), -kGap),
        button->heightAnchor()->constraintEqualToConstant(kButtonHeight),
    });
    // Insetting both sides by kInset fixes the label's width, which decides how many lines the
    // text wraps into.
    for (const auto& part : {top, bottom}) {
      platform::NSLayoutConstraint::activateConstraints({
          part->leadingAnchor()->constraintEqualToAnchor(view->leadingAnchor(), kInset),
          part->trailingAnchor()->constraintEqualToAnchor(view->trailingAnchor(), -kInset),
      });
    }
    // Pinned content must place the button below the label itself; the stack does that through its
    // spacing.
    if (!stacked) {
      button->topAnchor()->constraintEqualToAnchor(label->bottomAnchor(), kGap)->setActive(true);
    }
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>();
  std::shared_ptr<platform::UIViewController> root = platform::make<platform::UIViewController>();
  std::shared_ptr<testing::RecordingPanelDelegate> recorder = std::make_shared<testing::RecordingPanelDelegate>();
  std::shared_ptr<SheetPanelController> panel = platform::make<SheetPanelController>(recorder);
  std::shared_ptr<platform::UIViewController> content = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UILabel> label = platform::make<platform::UILabel>();
  std::shared_ptr<platform::UIButton> button = platform::make<platform::UIButton>();
};

// Measured wider than it is shown, the text would take fewer lines and the
// sheet would stop short, its button sunk below the safe area.
TEST_P(IntrinsicPanelFitTest, TheSheetRisesExactlyToItsWrappedContentAndItsButtonStaysInTheSafeArea) {
  root->present(panel, true, nullptr);
  // Advancing the clock lets the presentation finish before anything is measured.
  clock.advance(2);
  ASSERT_EQ(panel->state(), State::Full());

  const CGFloat shownWidth = label->bounds().width();
  ASSERT_GT(shownWidth, 0);
  // A height of 0 leaves the height open, so sizeThatFits returns the height needed at the shown
  // width.
  const CGFloat wrapped = label->sizeThatFits({shownWidth, 0}).height;
  // Comparing with the one-line height at unlimited width makes sure the text really wraps;
  // otherwise measuring at the wrong width could go unnoticed.
  ASSERT_GT(wrapped, label->sizeThatFits({std::numeric_limits<CGFloat>::infinity(), 0}).height)
      << "the text must wrap into more lines at the sheet's width than on one line";
  EXPECT_EQ(label->bounds().height(), wrapped);

  const CGFloat safeBottom = window->bounds().height() - window->safeAreaInsets().bottom;
  const platform::CGRect buttonFrame = button->convertTo(button->bounds(), window.get());
  EXPECT_NEAR(buttonFrame.maxY(), safeBottom - kGap, 0.01);
  const platform::CGRect surface = panel->surfaceView()->frame();
  // Offset 0 on the safe area means the surface's top sits its whole intrinsic height above the
  // safe bottom.
  EXPECT_NEAR(surface.minY(), safeBottom - (panel->surfaceView()->intrinsicContentSize().height), 0.01);
  EXPECT_NEAR(buttonFrame.minY() - surface.minY(), kInset + wrapped + kGap, 0.01);
}

// Each instance is named after its parameter, so a failure shows which content arrangement broke.
INSTANTIATE_TEST_SUITE_P(Content, IntrinsicPanelFitTest, ::testing::Bool(), [](const auto& stacked) {
  return stacked.param ? std::string("InAStackView") : std::string("PinnedInPlace");
});

}  // namespace
}  // namespace morvik
