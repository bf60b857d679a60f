#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "panel/interaction/Core.h"
#include "tests/panel/support/PanelAxis.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::UIEdgeInsets;
using testing::alongAxis;
using testing::nameOf;
using testing::onAxis;
using testing::TestPanelController;
using testing::TouchDriver;
using Position = SheetPanelPosition;
using State = SheetPanelState;

// Where the states put the moving edge of a panel on each of the other
// three edges of a window 390 × 800 without a safe area (threeStateLayout):
// full 18 from the far edge, half midway, tip 69 from the own edge, hidden
// 100 beyond the own edge. `toOwnEdge` is the sign of a move toward the
// panel's own edge along its axis.
struct Edge {
  Position position;
  CGFloat full, half, tip, hidden;
  CGFloat toOwnEdge;
};

const Edge edges[] = {
    {Position::top, 800 - 18, 400, 69, -100, -1},
    {Position::left, 390 - 18, 195, 69, -100, -1},
    {Position::right, 18, 195, 390 - 69, 390 + 100, +1},
};

// A fling may carry the surface past the neighbouring state.
class ProjectsMomentum : public SheetPanelDefaultBehavior {
public:
  std::optional<bool> shouldProjectMomentum(SheetPanelHost&, const std::shared_ptr<SheetPanelState>&) override {
    return true;
  }
};

// The top, left and right panels, at 3 pixels a point, dragged along their
// axis by a scripted finger.
class CoreEdgeDragTest : public testing::MainLoopTest {
protected:
  void show(const Edge& shown, const std::shared_ptr<State>& state,
            std::shared_ptr<SheetPanelBehavior> behavior = nullptr) {
    edge = shown;
    panel = platform::make<TestPanelController>(platform::CGSize{390, 800}, UIEdgeInsets::zero(),
                                                testing::threeStateLayout(edge.position), std::move(behavior));
    panel->show(state);
    clock.runReady();
    finger = std::make_unique<TouchDriver>(panel->window());
  }

  // Down 50 points inside the moving edge and 20 toward the own edge, past
  // the pan's start, so the edge follows the finger from the next move on.
  void grab() {
    fingerAt = location() + edge.toOwnEdge * 50;
    finger->touchDown(point());
    for (int step = 0; step < 2; ++step) {
      fingerAt += edge.toOwnEdge * 10;
      finger->move(point());
    }
  }
  void dragTowardOwnEdge(CGFloat distance) {
    fingerAt += edge.toOwnEdge * distance;
    finger->move(point());
  }
  // Lets go moving toward the own edge at `speed` points a second (away when negative).
  void liftTowardOwnEdge(CGFloat speed) { finger->lift(alongAxis(edge.toOwnEdge * speed, edge.position)); }

  platform::CGPoint point() const {
    return alongAxis(fingerAt, edge.position, movesVertically(edge.position) ? 200 : 400);
  }
  CGFloat location() { return onAxis(core().layoutAdapter().surfaceLocation(), edge.position); }
  CGFloat restingEdge() { return testing::movingEdge(core().surfaceView()->frame(), edge.position); }
  CGFloat positionOf(const std::shared_ptr<State>& state) const {
    return state == State::Full() ? edge.full : state == State::Half() ? edge.half : edge.tip;
  }
  Core& core() { return *panel->core(); }
  void runUntilAtRest() {
    clock.runUntil([&] { return !core().isAttracting() && !core().transitionAnimator(); }, 5);
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  Edge edge{};
  std::shared_ptr<TestPanelController> panel;
  std::unique_ptr<TouchDriver> finger;
  CGFloat fingerAt = 0;
};

TEST_F(CoreEdgeDragTest, TheEdgeFollowsTheFingerAlongTheAxisAndSettlesWhereTheReleaseProjects) {
  // 30 points from half toward tip is short of midway (30 of 331 on top, of
  // 126 left and right): a still release goes back. At 1500 points a second
  // toward the own edge the release projects 0.998 / 0.002 × 1.5 = 748.5
  // points further, past the tip.
  const struct {
    CGFloat speed;
    std::shared_ptr<State> settles;
  } cases[] = {{0, State::Half()}, {1500, State::Tip()}};
  for (const Edge& each : edges) {
    for (const auto& row : cases) {
      const std::string label = nameOf(each.position) + " at " + std::to_string(row.speed);
      show(each, State::Half());
      grab();
      ASSERT_EQ(location(), edge.half) << label;
      dragTowardOwnEdge(30);
      EXPECT_EQ(location(), edge.half + edge.toOwnEdge * 30) << label;
      EXPECT_TRUE(core().interactionInProgress()) << label;
      liftTowardOwnEdge(row.speed);
      runUntilAtRest();
      EXPECT_EQ(core().state(), row.settles) << label;
      EXPECT_NEAR(restingEdge(), positionOf(row.settles), 1.0 / 3) << label;
    }
  }
}

TEST_F(CoreEdgeDragTest, AFlingTowardTheOwnEdgeFastEnoughRemovesThePanel) {
  // Released 20 toward the own edge from half: 480 points from hidden on
  // top (380 to −100), 275 left (175 to −100) and right (215 to 490).
  // Removal takes 5.5 of those distances a second toward the own edge.
  const struct {
    const char* name;
    double distancesPerSecond;
    int removals;
  } cases[] = {{"5.5 toward", 5.5, 1}, {"5.4 toward", 5.4, 0}, {"5.5 away", -5.5, 0}};
  for (const Edge& each : edges) {
    for (const auto& row : cases) {
      const std::string label = nameOf(each.position) + ", " + row.name;
      show(each, State::Half());
      core().setRemovalInteractionEnabled(true);
      grab();
      dragTowardOwnEdge(20);
      const CGFloat distance = std::abs(edge.half + edge.toOwnEdge * 20 - edge.hidden);
      liftTowardOwnEdge(row.distancesPerSecond * distance);
      EXPECT_EQ(panel->removals, row.removals) << label;
      runUntilAtRest();
    }
  }
}

TEST_F(CoreEdgeDragTest, AFlingSkipsAStateOnlyWhereTheBehaviorLetsMomentumCarryIt) {
  // From full, released 20 toward the own edge at 3000 points a second: the
  // projection (about 1500 points) lies past the tip, but by default a fling
  // settles in the neighbouring state.
  const struct {
    const char* name;
    std::shared_ptr<SheetPanelBehavior> behavior;
    std::shared_ptr<State> settles;
  } cases[] = {{"default", nullptr, State::Half()}, {"projecting", std::make_shared<ProjectsMomentum>(), State::Tip()}};
  for (const Edge& each : edges) {
    for (const auto& row : cases) {
      const std::string label = nameOf(each.position) + ", " + row.name;
      show(each, State::Full(), row.behavior);
      grab();
      dragTowardOwnEdge(20);
      liftTowardOwnEdge(3000);
      runUntilAtRest();
      EXPECT_EQ(core().state(), row.settles) << label;
      EXPECT_NEAR(restingEdge(), positionOf(row.settles), 1.0 / 3) << label;
    }
  }
}

}  // namespace
}  // namespace morvik
