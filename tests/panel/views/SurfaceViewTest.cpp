/*
 * Checks SurfaceView, a clear view holding a container view and a grabber handle. Constraints
 * place the container inside the margins, spilling past the attached edge by the overflow amount
 * when that edge has no margin. The handle sits a padding in from the opposite edge, and the
 * content sits inside the container with padding. Appearance settings (background, border, corner
 * radius and curve, shadows) are applied to the container and to shadow layers during layout, so
 * in-place changes show after setNeedsLayout. The grab area is a strip along the inner edge that
 * also counts touches beyond it.
 */
#include "panel/views/SurfaceView.h"

#include <gtest/gtest.h>

#include "panel/views/SurfaceCornerPath.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/UIStackView.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CACornerMask;
using platform::CGPoint;
using platform::CGRect;
using platform::NSLayoutAttribute;
using platform::UIColor;
using platform::UIEdgeInsets;
using Position = SheetPanelPosition;

// Corner masks named by the side of the surface they lie on, used as expected maskedCorners
// values.
constexpr CACornerMask topCorners = CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMaxXMinYCorner();
constexpr CACornerMask bottomCorners = CACornerMask::layerMinXMaxYCorner() | CACornerMask::layerMaxXMaxYCorner();
constexpr CACornerMask leftCorners = CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMinXMaxYCorner();
constexpr CACornerMask rightCorners = CACornerMask::layerMaxXMinYCorner() | CACornerMask::layerMaxXMaxYCorner();

// Builds a shadow with the given opacity, radius and spread and leaves its offset at the default.
std::shared_ptr<SurfaceAppearance::Shadow> shadow(float opacity, double radius, double spread) {
  auto made = platform::make<SurfaceAppearance::Shadow>();
  made->setOpacity(opacity);
  made->setRadius(radius);
  made->setSpread(spread);
  return made;
}

// A surface 390 × 400 in the lower half of a window 390 × 800 at 3x.
class SurfaceViewTest : public ::testing::Test {
protected:
  SurfaceViewTest() { window->addSubview(surface); }

  // Frames are only read after this forces the constraints to be solved.
  void layOut() { window->layoutIfNeeded(); }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(CGRect{0, 0, 390, 800});
  std::shared_ptr<SurfaceView> surface = platform::make<SurfaceView>(CGRect{0, 400, 390, 400});
};

TEST_F(SurfaceViewTest, AFreshSurfaceIsAClearSheetHoldingItsContainerAndHandle) {
  EXPECT_EQ(surface->className(), "SheetPanelSurfaceView");
  EXPECT_TRUE(surface->requiresConstraintBasedLayout());
  EXPECT_EQ(surface->position(), Position::bottom);
  EXPECT_EQ(surface->grabberHandlePadding(), 6);
  EXPECT_EQ(surface->grabberAreaOffset(), 36);
  EXPECT_EQ(surface->grabberHandleSize(), (platform::CGSize{36, 5}));
  EXPECT_FALSE(surface->clipsToBounds());
  EXPECT_EQ(surface->backgroundColor(), UIColor::systemBackground());
  // backgroundColor reports the system background while the layer itself stays clear, because the
  // container draws the colour.
  EXPECT_TRUE(platform::CGColorEqualToColor(surface->layer()->backgroundColor(), UIColor::clear()->cgColor()));
  EXPECT_EQ(surface->subviews(),
            (std::vector<std::shared_ptr<platform::UIView>>{surface->containerView(), surface->grabberHandle()}));
  for (const auto& constraint : {surface->containerConstraints().top, surface->containerConstraints().right}) {
    EXPECT_TRUE(constraint->isActive());
    EXPECT_EQ(constraint->identifier(), "SheetPanel-surface-container");
  }
  EXPECT_EQ(surface->grabberHandleConstraints().edgePadding->identifier(), "SheetPanel-surface-grabber");
  ASSERT_EQ(surface->shadowLayers().size(), 1u);
  // The single default shadow layer is the surface layer's lowest sublayer.
  EXPECT_EQ(surface->layer()->sublayers().front(), surface->shadowLayers()[0]);

  layOut();
  EXPECT_EQ(surface->containerView()->frame(), (CGRect{0, 0, 390, 400}));
  // The handle is 36 wide and centred in 390, so x = (390 − 36) / 2 = 177; y is the padding of 6.
  EXPECT_EQ(surface->grabberHandle()->frame(), (CGRect{177, 6, 36, 5}));
  // A radius of 2.5 is half the 5-point height, so the bar's ends are fully round.
  EXPECT_EQ(surface->grabberHandle()->layer()->cornerRadius(), 2.5);
  EXPECT_TRUE(surface->grabberHandle()->layer()->masksToBounds());
}

TEST_F(SurfaceViewTest, CornersAreRoundedAwayFromTheAttachedEdgeUnlessItHasAMargin) {
  // Corners away from the attached edge are rounded. A margin on the attached edge detaches it, so
  // all four corners round, while side margins do not. Radius 0 turns masking off but leaves the
  // mask at all corners.
  const struct {
    const char* name;
    Position position;
    double radius;
    UIEdgeInsets margins;
    bool masks;
    CACornerMask corners;
  } cases[] = {
      {"bottom, no margins", Position::bottom, 24, {}, true, topCorners},
      {"bottom, a bottom margin", Position::bottom, 24, {0, 0, 8, 0}, true, CACornerMask::all()},
      {"bottom, only side margins", Position::bottom, 24, {0, 8, 0, 8}, true, topCorners},
      {"top, no margins", Position::top, 24, {}, true, bottomCorners},
      {"left, no margins", Position::left, 24, {}, true, rightCorners},
      {"right, no margins", Position::right, 24, {}, true, leftCorners},
      {"right, a right margin", Position::right, 24, {0, 0, 0, 4}, true, CACornerMask::all()},
      {"radius 0 with margins", Position::bottom, 0, {8, 8, 8, 8}, false, CACornerMask::all()},
  };
  for (const auto& row : cases) {
    // Each row gets a fresh surface and removes it at the end, so no row inherits the previous
    // row's state.
    const auto each = platform::make<SurfaceView>(CGRect{0, 400, 390, 400});
    window->addSubview(each);
    each->setPosition(row.position);
    each->setContainerMargins(row.margins);
    const auto appearance = platform::make<SurfaceAppearance>();
    appearance->setCornerRadius(row.radius);
    each->setAppearance(appearance);
    layOut();
    const auto& container = each->containerView()->layer();
    EXPECT_EQ(container->masksToBounds(), row.masks) << row.name;
    EXPECT_EQ(container->maskedCorners(), row.corners) << row.name;
    EXPECT_EQ(container->cornerRadius(), row.radius) << row.name;
    each->removeFromSuperview();
  }
}

TEST_F(SurfaceViewTest, TheContainerOverflowsTheAttachedEdgeOnlyWithoutAMarginThere) {
  // Overflow is 20 in every row. Bottom with no margins grows 400 to 420. A bottom margin of 10
  // drops the overflow, giving 400 − 10 = 390. With top 5, left 6 and right 7 the frame is x 6, y
  // 5, width 390 − 6 − 7 = 377, height 400 − 5 + 20 = 415. Top and left overflow go negative, to y
  // −20 and x −20.
  const struct {
    const char* name;
    Position position;
    UIEdgeInsets margins;
    CGRect container;
  } cases[] = {
      {"bottom", Position::bottom, {}, {0, 0, 390, 420}},
      {"bottom with a bottom margin", Position::bottom, {0, 0, 10, 0}, {0, 0, 390, 390}},
      {"bottom with other margins", Position::bottom, {5, 6, 0, 7}, {6, 5, 377, 415}},
      {"top", Position::top, {}, {0, -20, 390, 420}},
      {"left", Position::left, {}, {-20, 0, 410, 400}},
      {"right", Position::right, {}, {0, 0, 410, 400}},
  };
  // One surface is reused across rows, so every row sets position, margins and overflow again.
  for (const auto& row : cases) {
    surface->setPosition(row.position);
    surface->setContainerMargins(row.margins);
    surface->setContainerOverflow(20);
    layOut();
    EXPECT_EQ(surface->containerView()->frame(), row.container) << row.name;
  }
}

TEST_F(SurfaceViewTest, TheHandleFollowsThePositionAndIsRemadeOnlyOnAChange) {
  // For top, the handle sits 6 above the bottom edge: y = 400 − 6 − 5 = 389. For left it turns to
  // 5 × 36 and sits 6 from the right: x = 390 − 6 − 5 = 379, y = (400 − 36) / 2 = 182.
  const struct {
    Position position;
    NSLayoutAttribute edge;
    CGRect frame;
  } cases[] = {
      {Position::top, NSLayoutAttribute::bottom, {177, 389, 36, 5}},
      {Position::left, NSLayoutAttribute::right, {379, 182, 5, 36}},
      {Position::right, NSLayoutAttribute::left, {6, 182, 5, 36}},
      {Position::bottom, NSLayoutAttribute::top, {177, 6, 36, 5}},
  };
  for (const auto& row : cases) {
    surface->setPosition(row.position);
    layOut();
    EXPECT_EQ(surface->grabberHandleConstraints().edgePadding->firstAttribute(), row.edge);
    EXPECT_EQ(surface->grabberHandle()->frame(), row.frame) << static_cast<int>(row.position);
  }
  const auto before = surface->grabberHandleConstraints().edgePadding;
  surface->setPosition(Position::bottom);
  // Setting the position the surface already has keeps the same edge constraint object instead of
  // making a new one.
  EXPECT_EQ(surface->grabberHandleConstraints().edgePadding, before);

  surface->setGrabberHandlePadding(10);
  surface->setGrabberHandleSize({40, 6});
  layOut();
  // With padding 10 and size 40 × 6, x = (390 − 40) / 2 = 175 and y = 10.
  EXPECT_EQ(surface->grabberHandle()->frame(), (CGRect{175, 10, 40, 6}));
}

TEST_F(SurfaceViewTest, ContentIsPinnedInsideMarginsAndPaddingAtThePriorityOfItsMode) {
  const struct {
    SheetPanelContentMode mode;
    float priority;
  } cases[] = {{SheetPanelContentMode::staticMode, 1000}, {SheetPanelContentMode::fitToBounds, 999}};
  for (const auto& row : cases) {
    const auto content = platform::make<platform::UIView>();
    surface->setContentView(content, row.mode);
    EXPECT_EQ(surface->contentView(), content);
    EXPECT_EQ(content->superview(), surface->containerView());
    for (const auto& constraint : {surface->contentConstraints().top, surface->contentConstraints().left,
                                   surface->contentConstraints().bottom, surface->contentConstraints().right}) {
      EXPECT_EQ(constraint->priority().rawValue, row.priority);
      EXPECT_EQ(constraint->identifier(), "SheetPanel-surface-content");
      EXPECT_TRUE(constraint->isActive());
    }
    // Removing each row's content keeps two content views from sharing the container.
    content->removeFromSuperview();
  }
  const auto content = platform::make<platform::UIView>();
  surface->setContainerMargins({0, 8, 0, 8});
  surface->setContentView(content, SheetPanelContentMode::staticMode);
  surface->setContentPadding({20, 4, 10, 6});
  layOut();
  // In surface space, x = left margin 8 + left padding 4 = 12 and y = padding 20. Width is 390 − 8
  // − 8 − 4 − 6 = 364 and height is 400 − 20 − 10 = 370.
  EXPECT_EQ(content->convertTo(content->bounds(), surface.get()), (CGRect{12, 20, 364, 370}));
}

TEST_F(SurfaceViewTest, TheIntrinsicSizeIsTheContentsFittingSizePlusMarginsAndPadding) {
  // With no content view the intrinsic size is zero.
  EXPECT_EQ(surface->intrinsicContentSize(), (platform::CGSize{0, 0}));
  const auto content = platform::make<platform::UIView>();
  surface->setContainerMargins({1, 2, 3, 4});
  surface->setContentPadding({10, 20, 30, 40});
  surface->setContentView(content, SheetPanelContentMode::fitToBounds);
  platform::NSLayoutConstraint::activateConstraints({content->widthAnchor()->constraintEqualToConstant(120),
                                                     content->heightAnchor()->constraintEqualToConstant(300)});
  // Insets run top, left, bottom, right, so the width adds the left and right values and the
  // height adds the top and bottom ones.
  EXPECT_EQ(surface->intrinsicContentSize(), (platform::CGSize{120 + 2 + 4 + 20 + 40, 300 + 1 + 3 + 10 + 30}));
}

TEST_F(SurfaceViewTest, AStackViewDirectlyInTheContentIsNoticed) {
  EXPECT_FALSE(surface->hasStackView());
  const auto content = platform::make<platform::UIView>();
  surface->setContentView(content, SheetPanelContentMode::staticMode);
  const auto nested = platform::make<platform::UIView>();
  content->addSubview(nested);
  nested->addSubview(platform::make<platform::UIStackView>());
  // Only direct subviews of the content count, so a stack view one level deeper is not noticed.
  EXPECT_FALSE(surface->hasStackView());
  content->addSubview(platform::make<platform::UIStackView>());
  EXPECT_TRUE(surface->hasStackView());
}

TEST_F(SurfaceViewTest, ItsBackgroundColourIsTheAppearancesAndGoesToTheContainer) {
  const auto red = UIColor::withRed(1, 0, 0, 1);
  surface->setBackgroundColor(red);
  // Setting the view's background colour writes it into the appearance.
  EXPECT_EQ(surface->appearance()->backgroundColor(), red);
  EXPECT_EQ(surface->backgroundColor(), red);
  layOut();
  EXPECT_TRUE(platform::CGColorEqualToColor(surface->layer()->backgroundColor(), UIColor::clear()->cgColor()));
  EXPECT_TRUE(platform::CGColorEqualToColor(surface->containerView()->layer()->backgroundColor(), red->cgColor()));

  surface->appearance()->setBorderColor(UIColor::black());
  surface->appearance()->setBorderWidth(2);
  // Changing the appearance in place does not restyle the container until a layout pass is asked
  // for.
  surface->setNeedsLayout();
  layOut();
  EXPECT_TRUE(surface->containerView()->layer()->borderColor());
  EXPECT_EQ(surface->containerView()->layer()->borderWidth(), 2);
  surface->appearance()->setBorderColor(nullptr);
  surface->setNeedsLayout();
  layOut();
  // A null border colour clears the container layer's border colour.
  EXPECT_FALSE(surface->containerView()->layer()->borderColor());
}

TEST_F(SurfaceViewTest, TheContainerTakesTheCornerCurveEvenWithoutShadows) {
  const auto appearance = platform::make<SurfaceAppearance>();
  // The default corner curve is circular.
  EXPECT_EQ(appearance->cornerCurve(), platform::CALayerCornerCurve::circular);
  appearance->setCornerRadius(24);
  appearance->setCornerCurve(platform::CALayerCornerCurve::continuous);
  // With no shadows, the curve can only reach the container by being applied to it directly.
  appearance->setShadows({});
  surface->setAppearance(appearance);
  layOut();
  EXPECT_EQ(surface->containerView()->layer()->cornerCurve(), platform::CALayerCornerCurve::continuous);
}

TEST_F(SurfaceViewTest, OneShadowLayerPerShadowTheLastLowest) {
  const auto appearance = platform::make<SurfaceAppearance>();
  appearance->setShadows({});
  const auto oldLayer = surface->shadowLayers()[0];
  surface->setAppearance(appearance);
  EXPECT_TRUE(surface->shadowLayers().empty());
  // Replacing the appearance takes the old shadow layers out of the layer tree, not only out of
  // the list.
  EXPECT_EQ(oldLayer->superlayer(), nullptr);

  appearance->setShadows({shadow(0.2F, 3, 0), shadow(0.4F, 12, 4)});
  surface->setAppearance(appearance);
  ASSERT_EQ(surface->shadowLayers().size(), 2u);
  const auto& sublayers = surface->layer()->sublayers();
  // The last shadow is the lowest, so sublayer 0 is shadowLayers()[1].
  EXPECT_EQ(sublayers[0], surface->shadowLayers()[1]);
  EXPECT_EQ(sublayers[1], surface->shadowLayers()[0]);
}

TEST_F(SurfaceViewTest, EachShadowFollowsTheContainerAndShowsOnlyOutsideIt) {
  const auto appearance = platform::make<SurfaceAppearance>();
  appearance->setCornerRadius(24);
  appearance->setShadows({shadow(0.4F, 12, 4)});
  surface->setAppearance(appearance);
  surface->setContainerMargins({10, 10, 10, 10});
  layOut();
  const CGRect container{10, 10, 370, 380};
  ASSERT_EQ(surface->containerView()->frame(), container);
  const auto& layer = surface->shadowLayers()[0];
  EXPECT_EQ(layer->frame(), (CGRect{0, 0, 390, 400}));
  // The shadow path is the container's rounded outline grown by the spread of 4 on every side.
  EXPECT_EQ(layer->shadowPath(), surfaceCornerPath(*appearance, container.insetBy(-4, -4)));
  EXPECT_EQ(layer->shadowOpacity(), 0.4F);
  EXPECT_EQ(layer->shadowRadius(), 12);
  // shadow() sets no offset, so (0, 1) is the Shadow default.
  EXPECT_EQ(layer->shadowOffset(), (platform::CGSize{0, 1}));
  const auto mask = std::dynamic_pointer_cast<platform::CAShapeLayer>(layer->mask());
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->fillRule(), platform::CAShapeLayerFillRule::evenOdd);
  auto expectedMask = surfaceCornerPath(*appearance, container);
  // The mask is the container outline plus a rect of 1170 × 2000 from (−390, −800), filled
  // even-odd. The container becomes a hole, so the shadow shows only outside it.
  expectedMask.addRect(CGRect{0, 0, 390, 400}.insetBy(-390, -800));
  EXPECT_EQ(mask->path(), expectedMask);
}

TEST_F(SurfaceViewTest, ShadowsAddedToTheSameAppearanceAreDrawnAtTheNextLayout) {
  const auto appearance = platform::make<SurfaceAppearance>();
  surface->setAppearance(appearance);
  appearance->setShadows({shadow(0.2F, 3, 0), shadow(0.4F, 12, 4)});
  // setNeedsLayout is what makes the surface pick up shadows added to the appearance it already
  // holds.
  surface->setNeedsLayout();
  layOut();
  ASSERT_EQ(surface->shadowLayers().size(), 2u);
  EXPECT_EQ(surface->shadowLayers()[1]->shadowRadius(), 12);
}

TEST_F(SurfaceViewTest, TheGrabAreaLiesAlongTheInnerEdgeAndCountsTouchesJustBeyondIt) {
  // Each area is a 36-point strip along the inner edge, e.g. y 400 − 36 = 364 for top. Inside
  // points lie beyond the surface's inner edge, up to 500 away for left. Outside points sit just
  // before the strip's start or exactly at its end.
  const struct {
    Position position;
    CGRect area;
    CGPoint inside;
    CGPoint outside;
  } cases[] = {
      {Position::top, {0, 364, 390, 36}, {10, 400 + 1.0 / 3}, {10, 363}},
      {Position::left, {354, 0, 36, 400}, {500, 10}, {353, 10}},
      {Position::bottom, {0, 0, 390, 36}, {10, -50}, {10, 36}},
      {Position::right, {0, 0, 36, 400}, {-1.0 / 3, 10}, {36, 10}},
  };
  for (const auto& row : cases) {
    surface->setPosition(row.position);
    EXPECT_EQ(surface->grabberAreaFrame(), row.area);
    EXPECT_TRUE(surface->grabberAreaContains(row.inside)) << static_cast<int>(row.position);
    EXPECT_FALSE(surface->grabberAreaContains(row.outside)) << static_cast<int>(row.position);
  }
  surface->setGrabberAreaOffset(50);
  // The position is still right from the last row, so the strip on the left side widens to 50.
  EXPECT_EQ(surface->grabberAreaFrame(), (CGRect{0, 0, 50, 400}));
}

}  // namespace
}  // namespace morvik
