/*
 * Checks where each kind of sheet-panel anchor puts the surface's moving edge inside a 390 by 800
 * host whose safe area is inset 44 at the top and 34 at the bottom. The fixture pins the surface
 * across the axis with crossAxis. It then adds the anchor's own constraints in edgeFor and reads
 * back the solved frame, so each expected number is the host's geometry traced through one anchor.
 * The tests cover plain insets and the bottom layout's three states. They also cover the shape of
 * the single constraint an anchor returns, the fatal stops on bad input, and the intrinsic and
 * adaptive anchors that size from content.
 */
#include "panel/layout/SheetPanelLayoutAnchor.h"

#include <gtest/gtest.h>

#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "tests/panel/support/FatalMessage.h"
#include "tests/panel/support/PanelAxis.h"
#include "tests/panel/support/TestPanelHost.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGRect;
using platform::NSLayoutConstraint;
using testing::fatalMessageOf;
using testing::movingEdge;
using testing::TestPanelHost;
using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;
using Edge = SheetPanelReferenceEdge;
using Guide = SheetPanelLayoutReferenceGuide;
using Position = SheetPanelPosition;

class SheetPanelLayoutAnchorTest : public ::testing::Test {
protected:
  // Places the surface across the axis and gives it a length of 100, so
  // only the anchor decides where it sits along the axis.
  Constraints crossAxis(Position position, bool withLength = true) {
    const auto& surface = host.surfaceView();
    const auto& view = host.view();
    Constraints constraints;
    if (movesVertically(position)) {
      constraints = {surface->leftAnchor()->constraintEqualToAnchor(view->leftAnchor()),
                     surface->rightAnchor()->constraintEqualToAnchor(view->rightAnchor())};
      // Passing false leaves the along-axis length unset, so an anchor that sizes the surface
      // itself, as the intrinsic anchors do, is not overruled by a fixed 100.
      if (withLength) {
        constraints.push_back(surface->heightAnchor()->constraintEqualToConstant(100));
      }
    } else {
      constraints = {surface->topAnchor()->constraintEqualToAnchor(view->topAnchor()),
                     surface->bottomAnchor()->constraintEqualToAnchor(view->bottomAnchor())};
      if (withLength) {
        constraints.push_back(surface->widthAnchor()->constraintEqualToConstant(100));
      }
    }
    return constraints;
  }

  // Solves the cross-axis constraints together with the anchor's constraints for this position,
  // then returns the coordinate that movingEdge reads from the solved frame.
  CGFloat edgeFor(const SheetPanelLayoutAnchoring& anchor, Position position, bool withLength = true) {
    Constraints constraints = crossAxis(position, withLength);
    const Constraints anchored = anchor.layoutConstraints(host, position);
    constraints.insert(constraints.end(), anchored.begin(), anchored.end());
    return movingEdge(host.surfaceFrameWith(constraints), position);
  }

  // The host is 390 by 800 with safe insets of 44 at the top and 34 at the bottom, so the safe
  // area runs from 44 to 766, a length of 722; most expected edges below are derived from these
  // numbers.
  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  TestPanelHost host{{390, 800}, {44, 0, 34, 0}};
};

TEST_F(SheetPanelLayoutAnchorTest, TheBottomLayoutPutsItsStatesWhereTheSafeAreaSays) {
  SheetPanelBottomLayout layout;
  const SheetPanelAnchors anchors = layout.anchors();
  const auto surface = host.surfaceView();
  // prepareLayout gives the constraints that place the surface across the axis; each row copies
  // them and fixes the height at 100, so only the state's anchor decides the top.
  const auto across = *layout.prepareLayout(surface, host.view());
  const struct {
    const std::shared_ptr<SheetPanelState>& state;
    CGFloat top;
  } cases[] = {{SheetPanelState::Full(), 62}, {SheetPanelState::Half(), 405}, {SheetPanelState::Tip(), 697}};
  for (const auto& row : cases) {
    Constraints constraints = across;
    constraints.push_back(surface->heightAnchor()->constraintEqualToConstant(100));
    const Constraints anchored = anchors.anchor(row.state)->layoutConstraints(host, layout.position());
    constraints.insert(constraints.end(), anchored.begin(), anchored.end());
    const CGRect frame = host.surfaceFrameWith(constraints);
    EXPECT_EQ(frame.minY(), row.top) << row.state->description();
    EXPECT_EQ(frame.minX(), 0);
    EXPECT_EQ(frame.width(), 390);
  }
}

TEST_F(SheetPanelLayoutAnchorTest, InsetsMeasureFromTheirEdgeTowardTheInside) {
  // Fractional insets scale the guide's length along the axis: a quarter from the bottom of the
  // 800-tall view is 800 − 200 = 600, 10 from the safe bottom is 766 − 10 = 756, and a tenth from
  // the left of 390 is 39.
  const struct {
    const char* name;
    Position position;
    std::shared_ptr<SheetPanelLayoutAnchor> anchor;
    CGFloat edge;
  } cases[] = {
      {"top, 100 from the top", Position::top, SheetPanelLayoutAnchor::absoluteInset(100, Edge::top, Guide::superview),
       100},
      {"top, a quarter from the bottom", Position::top,
       SheetPanelLayoutAnchor::fractionalInset(0.25, Edge::bottom, Guide::superview), 600},
      {"top, 10 from the safe bottom", Position::top,
       SheetPanelLayoutAnchor::absoluteInset(10, Edge::bottom, Guide::safeArea), 756},
      {"left, 50 from the left", Position::left,
       SheetPanelLayoutAnchor::absoluteInset(50, Edge::left, Guide::superview), 50},
      {"left, half from the right", Position::left,
       SheetPanelLayoutAnchor::fractionalInset(0.5, Edge::right, Guide::superview), 195},
      {"right, 40 from the right", Position::right,
       SheetPanelLayoutAnchor::absoluteInset(40, Edge::right, Guide::superview), 350},
      {"right, a tenth from the left", Position::right,
       SheetPanelLayoutAnchor::fractionalInset(0.1, Edge::left, Guide::superview), 39},
      {"bottom, 0 from the top", Position::bottom,
       SheetPanelLayoutAnchor::fractionalInset(0, Edge::top, Guide::safeArea), 44},
      {"bottom, 1 from the bottom", Position::bottom,
       SheetPanelLayoutAnchor::fractionalInset(1, Edge::bottom, Guide::safeArea), 44},
      {"bottom, 1 from the view's bottom", Position::bottom,
       SheetPanelLayoutAnchor::fractionalInset(1, Edge::bottom, Guide::superview), 0},
  };
  // The last three rows show the guide's reach: a whole safe height from the safe bottom lands on
  // the safe top, 766 − 722 = 44, while a whole view height from the view's bottom lands on 0.
  for (const auto& row : cases) {
    EXPECT_EQ(edgeFor(*row.anchor, row.position), row.edge) << row.name;
  }
}

TEST_F(SheetPanelLayoutAnchorTest, AnAnchorMakesOneBareInactiveConstraint) {
  const auto anchor = SheetPanelLayoutAnchor::absoluteInset(18, Edge::top, Guide::safeArea);
  // For a bottom panel the anchor constrains the surface's top, the edge that moves; the
  // constraint comes back inactive, required and without an identifier, so activating it is left
  // to the code that asked for it.
  const Constraints constraints = anchor->layoutConstraints(host, Position::bottom);
  ASSERT_EQ(constraints.size(), 1u);
  EXPECT_FALSE(constraints[0]->isActive());
  EXPECT_TRUE(constraints[0]->priority().isRequired());
  EXPECT_EQ(constraints[0]->identifier(), "");
  EXPECT_EQ(constraints[0]->firstItem(), host.surfaceView());
  EXPECT_EQ(constraints[0]->firstAttribute(), platform::NSLayoutAttribute::top);
}

TEST_F(SheetPanelLayoutAnchorTest, AnEdgeOffThePanelsAxisStops) {
  const struct {
    Position position;
    Edge edge;
  } cases[] = {{Position::top, Edge::left},
               {Position::bottom, Edge::right},
               {Position::left, Edge::top},
               {Position::right, Edge::bottom}};
  for (const auto& row : cases) {
    // An edge across the panel's axis, such as left for a top panel, cannot be measured along that
    // axis, so layoutConstraints stops with a fatal message instead of returning constraints.
    const auto anchor = SheetPanelLayoutAnchor::absoluteInset(10, row.edge, Guide::superview);
    EXPECT_EQ(fatalMessageOf([&] { anchor->layoutConstraints(host, row.position); }), "Unsupported reference edges");
  }
}

TEST_F(SheetPanelLayoutAnchorTest, IntrinsicAnchorsShowTheSurfacesOwnLengthLessTheOffset) {
  // Content 300 tall and 120 wide makes the surface's intrinsic size.
  const auto content = platform::make<platform::UIView>();
  // Fitting the content to bounds makes its fixed 300 by 120 size the surface's intrinsic size,
  // which is what the intrinsic anchors read.
  host.surfaceView()->setContentView(content, SheetPanelContentMode::fitToBounds);
  NSLayoutConstraint::activateConstraints({content->heightAnchor()->constraintEqualToConstant(300),
                                           content->widthAnchor()->constraintEqualToConstant(120)});
  // The offset is how much of the intrinsic length is pushed past the host's edge: for a bottom
  // panel, a third of 300 hidden above the safe bottom gives 766 − 300 + 100 = 566; for a right
  // panel, 20 hidden gives 390 − 120 + 20 = 290.
  const struct {
    const char* name;
    Position position;
    std::shared_ptr<SheetPanelIntrinsicLayoutAnchor> anchor;
    CGFloat edge;
  } cases[] = {
      {"bottom, all of it", Position::bottom, SheetPanelIntrinsicLayoutAnchor::fractionalOffset(0, Guide::superview),
       500},
      {"bottom, none of it", Position::bottom, SheetPanelIntrinsicLayoutAnchor::absoluteOffset(300, Guide::superview),
       800},
      {"bottom, a third hidden, above the safe area", Position::bottom,
       SheetPanelIntrinsicLayoutAnchor::fractionalOffset(1.0 / 3, Guide::safeArea), 566},
      {"top, 100 hidden", Position::top, SheetPanelIntrinsicLayoutAnchor::absoluteOffset(100, Guide::superview), 200},
      {"left, all of it", Position::left, SheetPanelIntrinsicLayoutAnchor::fractionalOffset(0, Guide::superview), 120},
      {"right, 20 hidden", Position::right, SheetPanelIntrinsicLayoutAnchor::absoluteOffset(20, Guide::superview), 290},
  };
  for (const auto& row : cases) {
    // withLength is false so that the content's size, not a fixed 100, sets the surface's length
    // along the axis.
    EXPECT_EQ(edgeFor(*row.anchor, row.position, false), row.edge) << row.name;
  }
}

TEST_F(SheetPanelLayoutAnchorTest, AdaptiveAnchorsFollowTheContentGuide) {
  const auto guide = platform::make<platform::UILayoutGuide>();
  const auto& surface = host.surfaceView();
  // The guide is 250 by 80 and pinned to the surface's top-left, so it, and not the surface's
  // fixed length of 100, is what the adaptive anchors measure.
  surface->addLayoutGuide(guide);
  NSLayoutConstraint::activateConstraints({guide->heightAnchor()->constraintEqualToConstant(250),
                                           guide->widthAnchor()->constraintEqualToConstant(80),
                                           guide->topAnchor()->constraintEqualToAnchor(surface->topAnchor()),
                                           guide->leftAnchor()->constraintEqualToAnchor(surface->leftAnchor())});
  constexpr auto none = SheetPanelLayoutContentBoundingGuide::none;
  // Each row shows the guide's length less its offset: 800 − (250 − 50) = 600 for 50 less, 766 −
  // 250 × 0.6 = 616 for 40 % less above the safe bottom, 80 − 30 = 50 for a left panel and 390 −
  // 80 = 310 for a right one.
  const struct {
    const char* name;
    Position position;
    std::shared_ptr<SheetPanelAdaptiveLayoutAnchor> anchor;
    CGFloat edge;
  } cases[] = {
      {"bottom, 50 less", Position::bottom,
       SheetPanelAdaptiveLayoutAnchor::absoluteOffset(50, guide, Guide::superview, none), 600},
      {"bottom, 40 % less, above the safe area", Position::bottom,
       SheetPanelAdaptiveLayoutAnchor::fractionalOffset(0.4, guide, Guide::safeArea, none), 616},
      {"top, all of it", Position::top,
       SheetPanelAdaptiveLayoutAnchor::fractionalOffset(0, guide, Guide::superview, none), 250},
      {"left, 30 less", Position::left,
       SheetPanelAdaptiveLayoutAnchor::absoluteOffset(30, guide, Guide::superview, none), 50},
      {"right, all of it", Position::right,
       SheetPanelAdaptiveLayoutAnchor::fractionalOffset(0, guide, Guide::superview, none), 310},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(edgeFor(*row.anchor, row.position), row.edge) << row.name;
  }
}

TEST(SheetPanelLayoutAnchorWithoutSurfaceTest, AskingBeforeTheSurfaceExistsStops) {
  // The third host argument, false, builds the host without a surface; any non-empty fatal message
  // passes, since only the stop is checked.
  TestPanelHost host({390, 800}, {}, false);
  const auto anchor = SheetPanelLayoutAnchor::absoluteInset(18, Edge::top, Guide::safeArea);
  EXPECT_NE(fatalMessageOf([&] { anchor->layoutConstraints(host, Position::bottom); }), "");
}

}  // namespace
}  // namespace morvik
