#include <gtest/gtest.h>

#include <functional>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/ScopedScreen.h"

// The bottom sheet's geometry built directly from guides and constraints, as
// the panel's layout anchors build it: every state puts the sheet's top edge
// where the analytic position says, rounded to pixels the same way.
namespace platform {
namespace {

using morvik::testing::ScopedScreen;

struct Panel {
  Panel(CGFloat height, CGFloat scale)
      : screen(UIDeviceProfile{"panel", {390, height}, scale, UIEdgeInsets{44, 0, 34, 0}}) {
    root->setAutoresizingMask(UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight());
    window->addSubview(root);
    sheet->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(sheet);
    const auto& safe = root->safeAreaLayoutGuide();
    NSLayoutConstraint::activateConstraints({
        sheet->leftAnchor()->constraintEqualToAnchor(safe->leftAnchor()),
        sheet->rightAnchor()->constraintEqualToAnchor(safe->rightAnchor()),
        root->heightAnchor()->constraintEqualToAnchor(sheet->heightAnchor(), 62),
    });
  }

  // Activates the state's constraint alone and returns the sheet's top edge.
  CGFloat top(const std::function<std::shared_ptr<NSLayoutConstraint>(Panel&)>& state) {
    if (current) {
      current->setActive(false);
    }
    current = state(*this);
    current->setActive(true);
    window->layoutIfNeeded();
    return sheet->frame().minY();
  }

  ScopedScreen screen;
  std::shared_ptr<UIWindow> window = make<UIWindow>();
  std::shared_ptr<UIView> root = make<UIView>(window->bounds());
  std::shared_ptr<UIView> sheet = make<UIView>();
  std::shared_ptr<NSLayoutConstraint> current;
};

// The anchors of the default layout and the hidden one.
std::shared_ptr<NSLayoutConstraint> full(Panel& panel) {
  return panel.sheet->topAnchor()->constraintEqualToAnchor(panel.root->safeAreaLayoutGuide()->topAnchor(), 18);
}
std::function<std::shared_ptr<NSLayoutConstraint>(Panel&)> fractionalFromBottom(CGFloat fraction) {
  return [fraction](Panel& panel) {
    const auto& safe = panel.root->safeAreaLayoutGuide();
    return panel.sheet->topAnchor()
        ->anchorWithOffsetToAnchor(safe->bottomAnchor())
        ->constraintEqualToAnchorMultiplier(safe->heightAnchor(), fraction);
  };
}
std::shared_ptr<NSLayoutConstraint> half(Panel& panel) { return fractionalFromBottom(0.5)(panel); }
std::shared_ptr<NSLayoutConstraint> tip(Panel& panel) {
  return panel.root->safeAreaLayoutGuide()->bottomAnchor()->constraintEqualToAnchor(panel.sheet->topAnchor(), 69);
}
std::shared_ptr<NSLayoutConstraint> hidden(Panel& panel) {
  return panel.root->bottomAnchor()->constraintEqualToAnchor(panel.sheet->topAnchor(), -100);
}
std::shared_ptr<NSLayoutConstraint> fractionalZeroFromTop(Panel& panel) {
  const auto& safe = panel.root->safeAreaLayoutGuide();
  return safe->topAnchor()
      ->anchorWithOffsetToAnchor(panel.sheet->topAnchor())
      ->constraintEqualToAnchorMultiplier(safe->heightAnchor(), 0);
}

TEST(PanelGeometryTest, EachStatePutsTheSheetWhereTheLayoutSays) {
  Panel panel(800, 3);
  EXPECT_EQ(panel.root->safeAreaInsets(), (UIEdgeInsets{44, 0, 34, 0}));
  EXPECT_EQ(panel.top(full), 62);
  EXPECT_EQ(panel.top(half), 405);
  EXPECT_EQ(panel.top(tip), 697);
  EXPECT_EQ(panel.top(hidden), 900);
  EXPECT_EQ(panel.sheet->frame(), (CGRect{0, 900, 390, 738}));
}

TEST(PanelGeometryTest, AFractionalZeroFromTheTopIsAFractionalOneFromTheBottom) {
  Panel panel(800, 3);
  EXPECT_EQ(panel.top(fractionalZeroFromTop), 44);
  EXPECT_EQ(panel.top(fractionalFromBottom(1)), 44);
}

// The adapter computes each position analytically and display-rounds it;
// the engine's frames must come out the same at every scale. (A frame read
// back from its layer's position may differ in the last bit, hence DOUBLE_EQ.)
TEST(PanelGeometryTest, SolvedFramesEqualTheRoundedAnalyticPositions) {
  for (const CGFloat scale : {2.0, 3.0}) {
    for (const CGFloat height : {800.0, 801.0, 812.0, 667.0, 656.0}) {
      Panel panel(height, scale);
      const CGFloat safeHeight = height - 44 - 34;
      // 656 and 0.25 land on an exact half pixel at 3x, where solver noise
      // must not tip the rounding.
      for (const CGFloat fraction : {0.5, 0.25, 0.3, 1.0 / 3, 0.618}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << " height " << height << " fraction " << fraction);
        const CGFloat analytic = height - 34 - fraction * safeHeight;
        EXPECT_DOUBLE_EQ(panel.top(fractionalFromBottom(fraction)), roundToPixels(analytic, scale));
      }
      EXPECT_DOUBLE_EQ(panel.top(tip), roundToPixels(height - 34 - 69, scale));
    }
  }
}

TEST(PanelGeometryTest, EditingTheConstantMovesTheSheetWithoutRebuilding) {
  Panel panel(800, 3);
  panel.top(full);
  for (const CGFloat constant : {100.0, 250.5, 18.0, 600.25}) {
    panel.current->setConstant(constant);
    panel.window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(panel.sheet->frame().minY(), roundToPixels(44 + constant, 3));
  }
}

}  // namespace
}  // namespace platform
