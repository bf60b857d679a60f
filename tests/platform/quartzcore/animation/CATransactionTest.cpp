/*
 * Tests CATransaction on a main loop driven by a test clock, where a completion block waits for
 * the animations its transaction claims. A transaction claims the animations added inside it. If
 * it adds none, it claims the oldest animation still waiting that no other transaction holds.
 * Tests either queue begin, completion and commit on the main queue or call them directly. They
 * then advance the clock and read the names the completions pushed into `completed`, whose order
 * shows which transaction ended first. Completions run on a later turn, never inside the call that
 * ends an animation.
 */
#include "platform/quartzcore/animation/CATransaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

// Builds an opacity fade from 0 to 1 with the given length; a repeat count of 0 plays it once, and
// CAAnimation::infinity keeps it running until it is removed.
std::shared_ptr<CABasicAnimation> fade(TimeInterval duration, float repeats = 0) {
  auto animation = make<CABasicAnimation>("opacity");
  animation->setFromValue(CGFloat{0});
  animation->setToValue(CGFloat{1});
  animation->setDuration(duration);
  animation->setRepeatCount(repeats);
  return animation;
}

class CATransactionTest : public morvik::testing::MainLoopTest {
protected:
  // Adds at once and dispatches begin, completion and commit, as code that
  // starts an animation and waits for it on a later turn does.
  void addThenDispatchTransaction(CALayer& layer, const std::shared_ptr<CAAnimation>& animation, const std::string& key,
                                  std::string name) {
    DispatchQueue::main()->async([] { CATransaction::begin(); });
    DispatchQueue::main()->async([this, name = std::move(name)] {
      CATransaction::setCompletionBlock([this, name] { completed.push_back(name); });
    });
    // The add runs now, before any of the three queued blocks, so the animation already waits when
    // the dispatched transaction begins and commits on a later turn; adding nothing itself, that
    // transaction claims it.
    layer.add(animation, key);
    DispatchQueue::main()->async([] { CATransaction::commit(); });
  }

  // Begins and commits a transaction that adds nothing, so that it claims
  // the oldest animation still waiting, if any.
  void commitTransactionAddingNothing(const std::string& name) {
    CATransaction::begin();
    CATransaction::setCompletionBlock([this, name] { completed.push_back(name); });
    CATransaction::commit();
  }

  // Names pushed by completion blocks in the order they ran; a test clears it when it loops over
  // several cases.
  std::vector<std::string> completed;
};

TEST_F(CATransactionTest, ADispatchedTransactionCompletesWhenTheAnimationAddedBeforeItEnds) {
  const auto layer = make<CALayer>();
  addThenDispatchTransaction(*layer, fade(0.25), "setOpacityAnimation", "fade");

  // The fade ends at 0.25 s: at 0.24 s it still runs, and the next 0.01 s both ends it and runs
  // the completion within the same advance.
  clock.advance(0.24);
  EXPECT_TRUE(completed.empty());
  clock.advance(0.01);
  EXPECT_EQ(completed, (std::vector<std::string>{"fade"}));
}

TEST_F(CATransactionTest, TransactionsDispatchedOneAfterAnotherClaimTheirAnimationsInOrder) {
  const auto first = make<CALayer>();
  const auto second = make<CALayer>();
  // Queued in this order, "first" claims the 1 s fade and "second" the 0.5 s one, so completions
  // follow end times rather than commit order: second at 0.5 s, first at 1.0 s.
  addThenDispatchTransaction(*first, fade(1), "a", "first");
  addThenDispatchTransaction(*second, fade(0.5), "a", "second");

  clock.advance(0.5);
  EXPECT_EQ(completed, (std::vector<std::string>{"second"}));
  clock.advance(0.5);
  EXPECT_EQ(completed, (std::vector<std::string>{"second", "first"}));
}

TEST_F(CATransactionTest, AnEndlessAnimationCompletesItsTransactionOnlyWhenRemoved) {
  const struct {
    std::string name;
    void (*remove)(std::shared_ptr<CALayer>& parent, CALayer&);
  } removals[] = {
      {"by key", [](std::shared_ptr<CALayer>&, CALayer& layer) { layer.removeAnimation("skeletonAnimation"); }},
      {"by a newer animation under its key",
       [](std::shared_ptr<CALayer>&, CALayer& layer) { layer.add(fade(1), "skeletonAnimation"); }},
      {"by leaving its superlayer", [](std::shared_ptr<CALayer>&, CALayer& layer) { layer.removeFromSuperlayer(); }},
      // Held elsewhere (as a completion may hold it), it leaves the tree with its superlayer.
      {"by its superlayer going away", [](std::shared_ptr<CALayer>& parent, CALayer&) { parent.reset(); }},
  };
  for (const auto& row : removals) {
    completed.clear();
    auto parent = make<CALayer>();
    const auto layer = make<CALayer>();
    parent->addSublayer(layer);
    // A 1.5 s fade repeated endlessly: 60 s spans 40 cycles, and none of them completes the
    // transaction.
    addThenDispatchTransaction(*layer, fade(1.5, CAAnimation::infinity), "skeletonAnimation", row.name);
    clock.advance(60);
    EXPECT_TRUE(completed.empty()) << row.name;

    // Each way of removing the animation ends it, but the completion is deferred to the next ready
    // turn, which runReady then runs.
    row.remove(parent, *layer);
    EXPECT_TRUE(completed.empty()) << row.name << ": never inside the call";
    clock.runReady();
    EXPECT_EQ(completed, (std::vector<std::string>{row.name}));
  }
}

TEST_F(CATransactionTest, AnEmptyTransactionCompletesOnTheNextTurn) {
  CATransaction::begin();
  CATransaction::setCompletionBlock([this] { completed.push_back("empty"); });
  // Nothing was added and nothing waits, yet the commit still defers the completion to the next
  // turn instead of running it at once.
  CATransaction::commit();
  EXPECT_TRUE(completed.empty());
  clock.runReady();
  EXPECT_EQ(completed, (std::vector<std::string>{"empty"}));
}

TEST_F(CATransactionTest, AnimationsAddedInsideNestedTransactionsKeepBothWaiting) {
  const auto layer = make<CALayer>();
  CATransaction::begin();
  CATransaction::setCompletionBlock([this] { completed.push_back("outer"); });
  // The outer transaction's 2 s is read by add for the zero-length fade and by the nested
  // transaction; it falls back to 0.25 s once both commits close.
  CATransaction::setAnimationDuration(2);
  layer->add(fade(1), "short");
  CATransaction::begin();
  EXPECT_EQ(CATransaction::animationDuration(), 2) << "read through the open transactions";
  CATransaction::setCompletionBlock([this] { completed.push_back("inner"); });
  layer->add(fade(0), "default length");  // takes the transaction's 2 s
  CATransaction::commit();
  CATransaction::commit();
  EXPECT_EQ(layer->animation("default length")->duration(), 2);
  EXPECT_EQ(CATransaction::animationDuration(), 0.25);

  // Both transactions wait for the 2 s fade: at 1 s only the short one has ended, and at 2 s the
  // inner completion runs before the outer.
  clock.advance(1);
  EXPECT_TRUE(completed.empty());
  clock.advance(1);
  EXPECT_EQ(completed, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(CATransactionTest, AnAnimationClaimedOnceIsNotClaimedAgain) {
  const auto layer = make<CALayer>();
  layer->add(fade(1), "a");
  // Both commit on this turn: the first claims "a" and waits its full 1 s, while the second finds
  // nothing and completes on the next turn.
  for (const std::string name : {"claims it", "finds nothing"}) {
    commitTransactionAddingNothing(name);
  }
  clock.runReady();
  EXPECT_EQ(completed, (std::vector<std::string>{"finds nothing"}));
  clock.advance(1);
  EXPECT_EQ(completed, (std::vector<std::string>{"finds nothing", "claims it"}));
}

TEST_F(CATransactionTest, TransactionsPassOverAnimationsThatEndedBeforeBeingClaimed) {
  const auto waiting = make<CALayer>();
  waiting->add(fade(1.5, CAAnimation::infinity), "endless");
  // Hundreds of animations end unclaimed behind the one that waits.
  const auto passing = make<CALayer>();
  // Each add under one key replaces the animation before it, and removeAnimation ends the 500th,
  // so all 500 end unclaimed and only "endless" and "last" remain waiting.
  for (int index = 0; index < 500; ++index) {
    passing->add(fade(1), "replaced");
  }
  passing->removeAnimation("replaced");
  const auto last = make<CALayer>();
  last->add(fade(1), "last");
  for (const std::string name : {"claims the endless one", "claims the last one"}) {
    commitTransactionAddingNothing(name);
  }

  // At 1 s only "last" has ended; the endless fade completes its transaction only after it is
  // removed and one more turn runs.
  clock.advance(1);
  EXPECT_EQ(completed, (std::vector<std::string>{"claims the last one"}));
  waiting->removeAnimation("endless");
  clock.runReady();
  EXPECT_EQ(completed, (std::vector<std::string>{"claims the last one", "claims the endless one"}));
}

TEST_F(CATransactionTest, SettingsOutsideATransactionLastUntilTheTurnEnds) {
  // A setter outside begin/commit opens an implicit transaction that commits when the turn ends:
  // the flag resets after the first runReady, and the completion, with nothing to wait for, runs
  // on the turn after.
  EXPECT_FALSE(CATransaction::disableActions());
  CATransaction::setDisableActions(true);
  CATransaction::setCompletionBlock([this] { completed.push_back("implicit"); });
  EXPECT_TRUE(CATransaction::disableActions());
  clock.runReady();
  EXPECT_FALSE(CATransaction::disableActions());
  clock.runReady();
  EXPECT_EQ(completed, (std::vector<std::string>{"implicit"}));
}

}  // namespace
}  // namespace platform
