/*
 * Checks that LayoutAdapter, given a panel layout and a TestPanelHost, places the surface where
 * its computed positions say. The fixture needs prepareLayout, then rebuildStaticConstraint, then
 * activateLayout before locations are read. One sweep runs every anchor kind over four positions,
 * two safe areas, two reference guides and screen scales of 2 and 3. For each it compares computed
 * locations with laid-out frames, and compares the start and target of an attraction with the
 * surface and the state's place. Fixed tests on a 390 × 800 bottom panel cover state ordering,
 * neighbour lookup, rubber banding, interaction and attraction constraints, fallback activation,
 * static versus fit-to-bounds sizing, and the fatal error for an anchor off the panel's axis.
 */
#include "panel/layout/LayoutAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "panel/behavior/BehaviorAdapter.h"
#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "platform/uikit/UILayoutGuide.h"
#include "tests/panel/support/FatalMessage.h"
#include "tests/panel/support/PanelAxis.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelHost.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGPoint;
using platform::CGRect;
using platform::NSLayoutConstraint;
using platform::UIEdgeInsets;
using testing::movingEdge;
using testing::nameOf;
using testing::onAxis;
using testing::TestLayout;
using testing::TestPanelHost;
using Edge = SheetPanelReferenceEdge;
using Guide = SheetPanelLayoutReferenceGuide;
using Position = SheetPanelPosition;
using State = SheetPanelState;

// Copies the standard phone profile and changes only its scale, so a pixel is 1/2 or 1/3 of a
// point.
platform::UIDeviceProfile profileAtScale(CGFloat scale) {
  auto profile = platform::UIDeviceProfile::phone390x844();
  profile.scale = scale;
  return profile;
}

// A host laid out in fit-to-bounds mode, with content whose intrinsic size
// is 301.7 × 151.3 and a content guide of 250.6 × 120.3 in the surface.
struct AnchoredPanel {
  explicit AnchoredPanel(UIEdgeInsets safeArea) : host({390, 803}, safeArea) {
    // Both the host and the content view are set to fit-to-bounds, matching the mode the adaptive
    // anchors are measured in.
    host.setContentMode(SheetPanelContentMode::fitToBounds);
    const auto content = platform::make<platform::UIView>();
    host.surfaceView()->setContentView(content, SheetPanelContentMode::fitToBounds);
    const auto& surface = host.surfaceView();
    surface->addLayoutGuide(guide);
    // Sizes the content asks for but gives up to the panel's own constraints.
    const auto height = content->heightAnchor()->constraintEqualToConstant(301.7);
    const auto width = content->widthAnchor()->constraintEqualToConstant(151.3);
    // Priority 500 is below required, so the panel's own constraints win whenever they conflict
    // with these sizes.
    height->setPriority(500);
    width->setPriority(500);
    NSLayoutConstraint::activateConstraints({height, width, guide->heightAnchor()->constraintEqualToConstant(250.6),
                                             guide->widthAnchor()->constraintEqualToConstant(120.3),
                                             guide->topAnchor()->constraintEqualToAnchor(surface->topAnchor()),
                                             guide->leftAnchor()->constraintEqualToAnchor(surface->leftAnchor())});
  }

  // Pinned to the surface's top left at 250.6 × 120.3, and handed to the adaptive anchors as their
  // content guide.
  std::shared_ptr<platform::UILayoutGuide> guide = platform::make<platform::UILayoutGuide>();
  TestPanelHost host;
};

// Every kind of anchor, both ways of measuring, on every side that the
// panel's position allows.
std::vector<std::pair<std::string, std::shared_ptr<SheetPanelLayoutAnchoring>>> anchorsFor(
    Position position, Guide guide, const std::shared_ptr<platform::UILayoutGuide>& content) {
  constexpr auto none = SheetPanelLayoutContentBoundingGuide::none;
  // Top and bottom are the ends of a vertical axis, left and right of a horizontal one, so every
  // anchor lies on the panel's own axis.
  const Edge minEdge = movesVertically(position) ? Edge::top : Edge::left;
  const Edge maxEdge = movesVertically(position) ? Edge::bottom : Edge::right;
  return {
      {"inset 18.3 from the min edge", SheetPanelLayoutAnchor::absoluteInset(18.3, minEdge, guide)},
      {"inset 0.37 from the min edge", SheetPanelLayoutAnchor::fractionalInset(0.37, minEdge, guide)},
      {"inset 69.1 from the max edge", SheetPanelLayoutAnchor::absoluteInset(69.1, maxEdge, guide)},
      {"inset 0.51 from the max edge", SheetPanelLayoutAnchor::fractionalInset(0.51, maxEdge, guide)},
      {"intrinsic less 20.2", SheetPanelIntrinsicLayoutAnchor::absoluteOffset(20.2, guide)},
      {"intrinsic less 0.29", SheetPanelIntrinsicLayoutAnchor::fractionalOffset(0.29, guide)},
      {"adaptive less 31.1", SheetPanelAdaptiveLayoutAnchor::absoluteOffset(31.1, content, guide, none)},
      {"adaptive less 0.41", SheetPanelAdaptiveLayoutAnchor::fractionalOffset(0.41, content, guide, none)},
  };
}

template <typename Check>
void forEveryPlacement(Check check) {
  // No safe area, and an uneven one (47 top, 13 left, 34 bottom, 21 right), so the superview and
  // safe-area guides differ.
  const UIEdgeInsets insets[] = {UIEdgeInsets::zero(), {47, 13, 34, 21}};
  for (const CGFloat scale : {2.0, 3.0}) {
    // The screen override lasts only for this scale's iteration.
    testing::ScopedScreen screen{profileAtScale(scale)};
    for (const Position position : {Position::top, Position::left, Position::bottom, Position::right}) {
      for (const UIEdgeInsets& safeArea : insets) {
        for (const Guide guide : {Guide::superview, Guide::safeArea}) {
          // The list has eight entries whatever the content guide is, so a null guide is enough to
          // count them.
          for (std::size_t index = 0; index < anchorsFor(position, guide, nullptr).size(); ++index) {
            // A panel each: the adapter leaves its constraints behind.
            AnchoredPanel panel(safeArea);
            // Rebuilt with this panel's own guide, so the adaptive anchors bind to a guide inside
            // this surface.
            const auto [name, anchor] = anchorsFor(position, guide, panel.guide)[index];
            const std::string label = nameOf(position) + ", " + name + ", " +
                                      (guide == Guide::safeArea ? "safe area" : "superview") + ", insets " +
                                      std::to_string(safeArea.top) + ", scale " + std::to_string(scale);
            // A layout whose only anchor is full, so hidden is reached through the adapter's
            // fallback rather than an anchor.
            check(panel.host,
                  std::make_shared<TestLayout>(position, State::Full(), SheetPanelAnchors{{State::Full(), anchor}}),
                  label);
          }
        }
      }
    }
  }
}

// For full and for hidden, the computed location along the axis matches the frame's moving edge
// within 1e-9.
TEST(LayoutAdapterTest, ComputedPositionsAreWhereTheConstraintsPutTheSurface) {
  forEveryPlacement([](TestPanelHost& host, const std::shared_ptr<TestLayout>& layout, const std::string& label) {
    LayoutAdapter adapter(host, layout);
    adapter.prepareLayout();
    adapter.rebuildStaticConstraint();
    for (const auto& state : {State::Full(), State::Hidden()}) {
      adapter.activateLayout(state, true);
      EXPECT_NEAR(onAxis(adapter.surfaceLocationFor(state), layout->position()),
                  movingEdge(host.surfaceView()->frame(), layout->position()), 1e-9)
          << label << ", " << state->description();
    }
  });
}

// Starting from hidden, the attraction's constraint first holds the surface where it already is;
// setting its constant to the returned target moves it to full's position.
TEST(LayoutAdapterTest, AnAttractionStartsWhereTheSurfaceIsAndItsTargetIsTheStatesPlace) {
  forEveryPlacement([](TestPanelHost& host, const std::shared_ptr<TestLayout>& layout, const std::string& label) {
    LayoutAdapter adapter(host, layout);
    adapter.prepareLayout();
    adapter.rebuildStaticConstraint();
    adapter.activateLayout(State::Hidden(), true);
    // Hidden is recorded as the host's state before the starting location is read.
    host.setState(State::Hidden());
    const CGPoint before = adapter.surfaceLocation();
    // The core names its new state as the attraction begins.
    host.setState(State::Full());
    const CGFloat target = adapter.beginAttraction(State::Full());
    EXPECT_NEAR(onAxis(adapter.surfaceLocation(), layout->position()), onAxis(before, layout->position()), 1e-9)
        << label;
    adapter.attractionConstraint()->setConstant(target);
    EXPECT_NEAR(onAxis(adapter.surfaceLocation(), layout->position()), adapter.position(State::Full()), 1e-9) << label;
    // The attraction holds the edge one level below required, where the
    // surface's rounding may differ from the resting layout's by a pixel.
    host.window()->layoutIfNeeded();
    // One pixel in points for the current screen, the allowed rounding gap after a full layout
    // pass.
    const CGFloat pixel = 1 / platform::UIScreen::main()->scale();
    EXPECT_NEAR(movingEdge(host.surfaceView()->frame(), layout->position()), adapter.position(State::Full()), pixel)
        << label;
  });
}

// A bottom layout on a 390 × 800 host with no safe area, active at full (18).
class LayoutAdapterBottomTest : public ::testing::Test {
protected:
  LayoutAdapterBottomTest() {
    adapter.prepareLayout();
    adapter.rebuildStaticConstraint();
    adapter.activateLayout(State::Full(), true);
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  TestPanelHost host{{390, 800}, UIEdgeInsets::zero()};
  LayoutAdapter adapter{host, std::make_shared<SheetPanelBottomLayout>()};
};

// Along the bottom axis the anchors run full, half, tip. Hidden sits at 900, 100 past the 800
// edge.
TEST_F(LayoutAdapterBottomTest, StatesAreListedAlongTheAxisAndByExpansion) {
  EXPECT_EQ(adapter.firstAnchorState(), State::Full());
  EXPECT_EQ(adapter.lastAnchorState(), State::Tip());
  EXPECT_EQ(adapter.leastExpandedState(), State::Tip());
  EXPECT_EQ(adapter.mostExpandedState(), State::Full());
  EXPECT_EQ(adapter.position(State::Hidden()), 900);

  auto single = std::make_shared<TestLayout>(
      Position::bottom, State::Full(),
      SheetPanelAnchors{{State::Full(), SheetPanelLayoutAnchor::absoluteInset(10, Edge::top, Guide::superview)}});
  adapter.setLayout(single);
  EXPECT_EQ(adapter.firstAnchorState(), State::Full());
  EXPECT_EQ(adapter.lastAnchorState(), State::Full());
  // With full as its only anchor, the least expanded state falls to hidden.
  EXPECT_EQ(adapter.leastExpandedState(), State::Hidden());
  EXPECT_EQ(adapter.mostExpandedState(), State::Full());
}

// The flag picks the side a coordinate lying exactly on an anchor joins: at half, backward gives
// full–half and forward gives half–tip.
TEST_F(LayoutAdapterBottomTest, NeighboursAreTheAnchoredStatesAroundACoordinate) {
  const CGFloat half = adapter.position(State::Half());  // 400
  const CGFloat tip = adapter.position(State::Tip());    // 731
  const struct {
    CGFloat coordinate;
    bool forward;
    std::shared_ptr<State> lower, upper;
  } cases[] = {
      {half, false, State::Full(), State::Half()},
      {half, true, State::Half(), State::Tip()},
      {10, false, nullptr, State::Full()},
      {500, true, State::Half(), State::Tip()},
      // Past the last anchor there is nothing further, hidden included.
      {tip + 50, true, State::Tip(), nullptr},
      {tip, true, State::Tip(), nullptr},
  };
  for (const auto& row : cases) {
    const auto neighbours = adapter.neighbourStates(row.coordinate, row.forward);
    EXPECT_EQ(neighbours.lower, row.lower) << row.coordinate << (row.forward ? " forward" : " back");
    EXPECT_EQ(neighbours.upper, row.upper) << row.coordinate << (row.forward ? " forward" : " back");
  }
}

class RubberBands : public SheetPanelBehavior {
public:
  std::optional<bool> allowsRubberBanding(platform::UIRectEdge) override { return true; }
};

// Dragging 100 above full yields only about 51.46 of it. With the second argument true, the edge
// stops at full, and a drag of 120 back into range is followed exactly.
TEST_F(LayoutAdapterBottomTest, ADragPastTheOutermostAnchorGivesWayOrStops) {
  BehaviorAdapter rubberBands(host, std::make_shared<RubberBands>());
  adapter.beginInteraction(State::Full(), {});
  const CGFloat full = adapter.position(State::Full());
  adapter.dragEdge(-100, false, rubberBands);
  EXPECT_NEAR(adapter.interactionConstraint()->constant(), full - 51.4620, 1e-4);
  adapter.dragEdge(-100, true, rubberBands);
  EXPECT_EQ(adapter.interactionConstraint()->constant(), full);
  adapter.dragEdge(120, false, rubberBands);
  EXPECT_EQ(adapter.interactionConstraint()->constant(), full + 120);
  EXPECT_EQ(adapter.surfaceLocation().y, full + 120);
}

// The interaction constraint starts at full (18) plus the offset's y (7), is required (1000) and
// replaces the state constraint, which goes inactive.
TEST_F(LayoutAdapterBottomTest, AnInteractionStartsAtTheEdgePlusTheOffsetOnThePanelsAxis) {
  adapter.beginInteraction(State::Full(), {40, 7});
  EXPECT_EQ(adapter.interactionConstraint()->constant(), 18 + 7);  // full, plus the offset on y
  EXPECT_EQ(adapter.interactionConstraint()->identifier(), "SheetPanel-interaction");
  EXPECT_EQ(adapter.interactionConstraint()->priority(), platform::UILayoutPriority(1000));
  EXPECT_FALSE((*adapter.stateConstraints(State::Full()))[0]->isActive());

  // A right panel's offset counts along x.
  TestPanelHost sideways({390, 800}, UIEdgeInsets::zero());
  LayoutAdapter side(sideways, std::make_shared<TestLayout>(
                                   Position::right, State::Half(),
                                   SheetPanelAnchors{{State::Half(), SheetPanelLayoutAnchor::fractionalInset(
                                                                         0.5, Edge::right, Guide::superview)}}));
  side.prepareLayout();
  side.rebuildStaticConstraint();
  side.activateLayout(State::Half(), true);
  side.beginInteraction(State::Half(), {40, 7});
  // A right panel half-inset from the right of a 390-wide view sits at 195, and the offset's x
  // (40) is added.
  EXPECT_EQ(side.interactionConstraint()->constant(), 195 + 40);
}

// A state with no anchor activates the initial state (half at 400). Hidden uses its own single off
// constraint that puts the surface at 900.
TEST_F(LayoutAdapterBottomTest, ActivatingFallsBackToTheInitialStateAndHidesWithoutAHiddenAnchor) {
  const auto other = std::make_shared<State>("other", 700);
  adapter.activateLayout(other, true);
  EXPECT_EQ(host.surfaceView()->frame().minY(), 400);  // half, the initial state
  adapter.activateLayout(State::Hidden(), true);
  EXPECT_EQ(host.surfaceView()->frame().minY(), 900);
  ASSERT_EQ(adapter.offConstraints().size(), 1u);
  EXPECT_EQ(adapter.offConstraints()[0]->identifier(), "SheetPanel-hidden-constraint");
  EXPECT_TRUE(adapter.offConstraints()[0]->isActive());
  EXPECT_EQ((*adapter.stateConstraints(State::Half()))[0]->identifier(), "SheetPanel-half-constraint");
}

// In static mode the surface is as long as full leaves it (800 − 18 = 782), and the container
// overflow is 800.
TEST_F(LayoutAdapterBottomTest, StaticModeGivesTheSurfaceTheLengthOfTheMostExpandedState) {
  EXPECT_EQ(host.surfaceView()->frame().height(), 800 - 18);
  EXPECT_EQ(adapter.staticConstraint()->identifier(), "SheetPanel-static-height");
  EXPECT_EQ(host.surfaceView()->containerOverflow(), 800);

  // Changing the content mode needs a fresh prepare and rebuild. Fit-to-bounds then drops the
  // static constraint and pins the surface from half (400) to the bottom (800), with no overflow.
  host.setContentMode(SheetPanelContentMode::fitToBounds);
  adapter.prepareLayout();
  adapter.rebuildStaticConstraint();
  adapter.activateLayout(State::Half(), true);
  EXPECT_EQ(adapter.staticConstraint(), nullptr);
  EXPECT_EQ(adapter.fitToBoundsConstraint()->identifier(), "SheetPanel-fit-to-bottom");
  EXPECT_EQ(host.surfaceView()->frame(), (CGRect{{0, 400}, {390, 400}}));
  EXPECT_EQ(host.surfaceView()->containerOverflow(), 0);
}

// At rest, setting the location moves the surface's frame. During an attraction it moves the
// attraction constraint, and once an interaction begins the attraction constraint is gone and the
// interaction constraint takes the value.
TEST_F(LayoutAdapterBottomTest, SettingTheLocationMovesWhateverHoldsTheEdge) {
  adapter.setSurfaceLocation({0, 300});
  EXPECT_EQ(host.surfaceView()->frame().minY(), 300);

  host.setState(State::Half());
  adapter.beginAttraction(State::Half());
  adapter.setSurfaceLocation({0, 250});
  EXPECT_EQ(adapter.surfaceLocation().y, 250);
  host.window()->layoutIfNeeded();
  EXPECT_EQ(host.surfaceView()->frame().minY(), 250);

  adapter.beginInteraction(State::Half(), {});
  adapter.setSurfaceLocation({0, 320});
  EXPECT_EQ(adapter.interactionConstraint()->constant(), 320);
  EXPECT_EQ(adapter.attractionConstraint(), nullptr);
}

TEST_F(LayoutAdapterBottomTest, OffsetFromTheMostExpandedAnchorIsNegativeShortOfIt) {
  // Zero at full. At half it is 18 − 400 = −382, negative because half lies short of full.
  EXPECT_EQ(adapter.offsetFromMostExpandedAnchor(), 0);
  adapter.activateLayout(State::Half(), true);
  EXPECT_EQ(adapter.offsetFromMostExpandedAnchor(), 18 - 400);
}

// A state with no anchor starts the attraction at the surface's place (full, 18) and targets the
// hidden position, 900.
TEST_F(LayoutAdapterBottomTest, AnAttractionToAStateWithoutAnAnchorIsReadThroughTheHiddenAnchor) {
  const auto away = std::make_shared<State>("away", 50);
  host.setState(away);
  const CGFloat target = adapter.beginAttraction(away);
  EXPECT_EQ(adapter.surfaceLocation().y, 18);
  adapter.attractionConstraint()->setConstant(target);
  EXPECT_EQ(adapter.surfaceLocation().y, 900);
}

// Full is anchored to the left edge although a bottom panel moves vertically. Reading the location
// once the host's state is full ends in the fatal message.
TEST_F(LayoutAdapterBottomTest, AnAnchorOffTheAxisStopsWhenTheLocationIsRead) {
  auto crooked = std::make_shared<TestLayout>(
      Position::bottom, State::Full(),
      SheetPanelAnchors{{State::Full(), SheetPanelLayoutAnchor::absoluteInset(10, Edge::left, Guide::superview)},
                        {State::Half(), SheetPanelLayoutAnchor::absoluteInset(10, Edge::bottom, Guide::superview)}});
  adapter.setLayout(crooked);
  host.setState(State::Half());
  adapter.beginAttraction(State::Half());
  host.setState(State::Full());
  EXPECT_EQ(testing::fatalMessageOf([&] { adapter.surfaceLocation(); }), "Unsupported reference edges");
}

}  // namespace
}  // namespace morvik
