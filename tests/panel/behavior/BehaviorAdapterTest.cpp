/*
 * Tests BehaviorAdapter, which stands between a panel host and a SheetPanelBehavior whose answers
 * are all optional. When a behavior gives no answer or one outside its meaning, the adapter falls
 * back to the default behavior's values. It clamps redirectional progress into [0, 1], passes its
 * own host into the questions that take a panel, and uses rubberBanded to pull positions past the
 * outermost anchors only on edges the behavior allows. ScriptedBehavior returns whatever a test
 * has stored in its fields. The fixture declares the host and the behavior before the adapter, so
 * both exist when the adapter is constructed with them.
 */
#include "panel/behavior/BehaviorAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel/state/SheetPanelState.h"
#include "tests/panel/support/TestPanelHost.h"

namespace morvik {
namespace {

using platform::UIRectEdge;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A behavior that answers only what a test gives it.
class ScriptedBehavior : public SheetPanelBehavior {
public:
  // nullopt means no answer, which the adapter must replace with the default.
  std::optional<double> deceleration, response, projection, progress, threshold;
  std::optional<bool> projects;
  UIRectEdge rubberBandEdges;
  // Records the panel passed to the last panel question, so a test can check that the adapter
  // hands over its own host.
  SheetPanelHost* askedBy = nullptr;

  std::optional<double> springDecelerationRate() override { return deceleration; }
  std::optional<double> springResponseTime() override { return response; }
  std::optional<double> momentumProjectionRate() override { return projection; }
  std::optional<bool> shouldProjectMomentum(SheetPanelHost& panel, const std::shared_ptr<SheetPanelState>&) override {
    askedBy = &panel;
    return projects;
  }
  std::optional<double> redirectionalProgress(SheetPanelHost& panel, const std::shared_ptr<SheetPanelState>&,
                                              const std::shared_ptr<SheetPanelState>&) override {
    askedBy = &panel;
    return progress;
  }
  // Answers from the edge set; before a test fills it, the rubber-band test expects no banding on
  // either edge.
  std::optional<bool> allowsRubberBanding(UIRectEdge edge) override { return rubberBandEdges.contains(edge); }
  std::optional<double> removalInteractionVelocityThreshold() override { return threshold; }
};

class BehaviorAdapterTest : public ::testing::Test {
protected:
  testing::TestPanelHost host{{390, 800}, {}, false};
  std::shared_ptr<ScriptedBehavior> scripted = std::make_shared<ScriptedBehavior>();
  BehaviorAdapter adapter{host, scripted};
  const std::shared_ptr<SheetPanelState>& half = SheetPanelState::Half();
  const std::shared_ptr<SheetPanelState>& full = SheetPanelState::Full();
};

// A bare SheetPanelBehavior answers nothing. The adapter then reports the default behavior's
// values: 0.991, 0.4, 0.998, progress 0.5, no momentum projection, no rubber banding and a removal
// threshold of 5.5.
TEST_F(BehaviorAdapterTest, ABehaviorThatAnswersNothingMovesLikeTheDefaultOne) {
  adapter.setBehavior(std::make_shared<SheetPanelBehavior>());
  BehaviorAdapter withDefault(host, std::make_shared<SheetPanelDefaultBehavior>());
  EXPECT_DOUBLE_EQ(adapter.springDecelerationRate(), 0.991);
  EXPECT_EQ(adapter.springDecelerationRate(), withDefault.springDecelerationRate());
  EXPECT_EQ(adapter.springResponseTime(), 0.4);
  EXPECT_EQ(adapter.springResponseTime(), withDefault.springResponseTime());
  EXPECT_EQ(adapter.momentumProjectionRate(), 0.998);
  EXPECT_EQ(adapter.momentumProjectionRate(), withDefault.momentumProjectionRate());
  EXPECT_EQ(adapter.redirectionalProgress(half, full), 0.5);
  EXPECT_EQ(adapter.redirectionalProgress(half, full), withDefault.redirectionalProgress(half, full));
  EXPECT_FALSE(adapter.shouldProjectMomentum(full));
  EXPECT_FALSE(withDefault.shouldProjectMomentum(full));
  EXPECT_FALSE(adapter.allowsRubberBanding(UIRectEdge::top()));
  EXPECT_FALSE(withDefault.allowsRubberBanding(UIRectEdge::bottom()));
  EXPECT_EQ(adapter.removalInteractionVelocityThreshold(), 5.5);
}

TEST_F(BehaviorAdapterTest, TheDefaultRemovalThresholdCanBeChanged) {
  const auto behavior = std::make_shared<SheetPanelDefaultBehavior>();
  adapter.setBehavior(behavior);
  // The change is made after setBehavior and still shows, so the adapter reads the behavior on
  // each call.
  behavior->setRemovalInteractionVelocityThreshold(8);
  EXPECT_EQ(adapter.removalInteractionVelocityThreshold(), 8);
}

// Deceleration and projection keep only values strictly between 0 and 1. Response keeps any finite
// positive value, so 2.0 and 1.0 pass for it alone. Zero, negatives, NaN and infinity fall back to
// 0.991, 0.4 and 0.998.
TEST_F(BehaviorAdapterTest, AnswersOutsideTheirMeaningFallBackToTheDefaults) {
  const struct {
    double answer;
    double deceleration, response, projection;
  } cases[] = {
      {0.95, 0.95, 0.95, 0.95},       // meaningful for all three
      {2.0, 0.991, 2.0, 0.998},       // a long response, not a rate
      {1.0, 0.991, 1.0, 0.998},       // a rate of 1 never decelerates (and divides by zero)
      {0.0, 0.991, 0.4, 0.998},       // no time, no rate
      {-0.5, 0.991, 0.4, 0.998},      // nothing is negative
      {nan, 0.991, 0.4, 0.998},       // not a number
      {infinity, 0.991, 0.4, 0.998},  // not finite
  };
  for (const auto& row : cases) {
    scripted->deceleration = scripted->response = scripted->projection = row.answer;
    EXPECT_DOUBLE_EQ(adapter.springDecelerationRate(), row.deceleration) << row.answer;
    EXPECT_DOUBLE_EQ(adapter.springResponseTime(), row.response) << row.answer;
    EXPECT_DOUBLE_EQ(adapter.momentumProjectionRate(), row.projection) << row.answer;
  }
}

TEST_F(BehaviorAdapterTest, RedirectionalProgressIsClampedAndThePanelIsAsked) {
  const struct {
    std::optional<double> answer;
    double used;
  } cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {0.3, 0.3}, {nan, 0.5}, {std::nullopt, 0.5}};
  for (const auto& row : cases) {
    scripted->progress = row.answer;
    EXPECT_EQ(adapter.redirectionalProgress(half, full), row.used);
  }
  EXPECT_EQ(scripted->askedBy, &host);
  scripted->projects = true;
  EXPECT_TRUE(adapter.shouldProjectMomentum(full));
}

TEST_F(BehaviorAdapterTest, RubberBandingGivesWayPastTheOutermostAnchors) {
  // A bottom panel's anchors from full (62) to tip (697) in a view 800 tall.
  constexpr double lowest = 62, highest = 697, base = 800;
  EXPECT_EQ(adapter.rubberBanded(lowest - 100, lowest, highest, base), lowest - 100);  // not allowed
  scripted->rubberBandEdges = UIRectEdge::top() | UIRectEdge::bottom();
  const double pulled = adapter.rubberBanded(lowest - 100, lowest, highest, base);
  // An overshoot of 100 past the lowest anchor moves 800 × (1 − 1 / (100 × 0.55 / 800 + 1)) = 800
  // × (1 − 1 / 1.06875) ≈ 51.46 points, and the same distance past the highest anchor.
  EXPECT_NEAR(lowest - pulled, 800 * (1 - 1 / (100 * 0.55 / 800 + 1)), 1e-9);
  EXPECT_NEAR(lowest - pulled, 51.46, 0.01);
  EXPECT_NEAR(adapter.rubberBanded(highest + 100, lowest, highest, base) - highest, 51.46, 0.01);
  EXPECT_LT(lowest - adapter.rubberBanded(lowest - 1e9, lowest, highest, base), base);  // never reaches the base
  EXPECT_EQ(adapter.rubberBanded(300, lowest, highest, base), 300);                     // between the anchors

  scripted->rubberBandEdges = UIRectEdge::bottom();
  // With only the bottom edge allowed, a position above the lowest anchor is returned unbanded, so
  // that side belongs to the top edge.
  EXPECT_EQ(adapter.rubberBanded(lowest - 100, lowest, highest, base), lowest - 100);
}

TEST_F(BehaviorAdapterTest, RubberBandingIsSkippedWithoutAPositiveBase) {
  scripted->rubberBandEdges = UIRectEdge::all();
  // A zero, negative or NaN base returns the position unchanged, even with every edge allowed.
  for (const double base : {0.0, -800.0, nan}) {
    const double pulled = adapter.rubberBanded(-38, 62, 697, base);
    EXPECT_EQ(pulled, -38) << base;
  }
}

}  // namespace
}  // namespace morvik
