/*
 * Drives CADisplayLink on the virtual clock of the MainLoopTest fixture. A link added to the main
 * run loop calls its target's update once per refresh interval, and the frame's timestamp,
 * targetTimestamp and duration can be read during the call. Links fire in the order they were
 * added, paused links are skipped, and a link keeps its target alive until invalidated. The main
 * loop's pending work empties once the last link goes. Frames can be stepped by hand, links from
 * before a loop reset get no frames, and layout is committed after each frame.
 */
#include "platform/quartzcore/CADisplayLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/quartzcore/CABase.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedRefreshInterval.h"

namespace platform {
namespace {

// One snapshot per callback, taken while the link still reports that frame's times.
struct Frame {
  std::string target;
  TimeInterval timestamp;
  TimeInterval targetTimestamp;
  TimeInterval duration;
};

// A display link's target that notes every frame and may act on it.
class FrameTarget : public NSObject {
public:
  FrameTarget(std::string name, std::vector<Frame>& frames) : name_(std::move(name)), frames_(frames) {}
  // The member handed to the link; it records the frame first, so onFrame acting on the link
  // (invalidating it, say) still sees this frame counted.
  void update(CADisplayLink& link) {
    frames_.push_back({name_, link.timestamp(), link.targetTimestamp(), link.duration()});
    if (onFrame) {
      onFrame(link);
    }
  }
  std::function<void(CADisplayLink&)> onFrame;

private:
  std::string name_;
  // A reference into the fixture's vector, so targets must be gone before the fixture is.
  std::vector<Frame>& frames_;
};

class CADisplayLinkTest : public morvik::testing::MainLoopTest {
protected:
  // Creates a link that calls FrameTarget::update on target and adds it to the main run loop in
  // common mode; tests invalidate the returned link at the end so no beat outlives them.
  std::shared_ptr<CADisplayLink> linkTo(const std::shared_ptr<FrameTarget>& target) {
    auto link = make<CADisplayLink>(target, &FrameTarget::update);
    link->add(RunLoop::main(), RunLoop::Mode::common);
    return link;
  }

  std::vector<Frame> frames;
};

TEST_F(CADisplayLinkTest, FramesComeAtTheRefreshIntervalWithTheirTimestamps) {
  const TimeInterval start = CACurrentMediaTime();
  const auto link = linkTo(make<FrameTarget>("a", frames));
  // At the default interval of 1/60 s, one second gives 60 frames. Frame i has timestamp
  // start+(i+1)/60 and targetTimestamp one interval later, so frame 0 reports start+1/60 and
  // start+2/60.
  clock.advance(1);
  ASSERT_EQ(frames.size(), 60U);
  for (std::size_t index = 0; index < frames.size(); ++index) {
    EXPECT_NEAR(frames[index].timestamp, start + (index + 1) / 60.0, 1e-9);
    EXPECT_NEAR(frames[index].targetTimestamp, start + (index + 2) / 60.0, 1e-9);
    EXPECT_NEAR(frames[index].duration, 1 / 60.0, 1e-9);
  }
  link->invalidate();
}

TEST_F(CADisplayLinkTest, AFastDisplayGivesTwiceAsManyFrames) {
  // The scoped interval of 1/120 s holds until the end of the test; half a second then yields 60
  // frames, each lasting 1/120.
  const morvik::testing::ScopedRefreshInterval fast(1.0 / 120);
  const auto link = linkTo(make<FrameTarget>("a", frames));
  clock.advance(0.5);
  EXPECT_EQ(frames.size(), 60U);
  EXPECT_NEAR(frames.back().duration, 1 / 120.0, 1e-9);
  link->invalidate();
}

TEST_F(CADisplayLinkTest, LinksOfAFrameRunInTheOrderAddedAndPausedOnesAreSkipped) {
  const auto first = linkTo(make<FrameTarget>("first", frames));
  const auto second = linkTo(make<FrameTarget>("second", frames));
  // Three ticks: both links fire, then only second while first is paused, then both again with
  // first ahead of second, as added.
  clock.advance(1.0 / 60);
  first->setPaused(true);
  clock.advance(1.0 / 60);
  first->setPaused(false);
  clock.advance(1.0 / 60);
  std::vector<std::string> order;
  for (const auto& frame : frames) {
    order.push_back(frame.target);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second", "first", "second"}));
  first->invalidate();
  second->invalidate();
}

TEST_F(CADisplayLinkTest, TheLinkHoldsItsTargetUntilInvalidatedEvenFromInsideTheCallback) {
  std::weak_ptr<FrameTarget> target;
  {
    auto made = make<FrameTarget>("a", frames);
    // Invalidating from inside the third callback must not break the frame in progress.
    made->onFrame = [this](CADisplayLink& link) {
      if (frames.size() == 3) {
        link.invalidate();
      }
    };
    target = made;
    // Nothing here keeps the link or target alive, so only the run loop's hold on the link and the
    // link's hold on its target do.
    linkTo(made);  // neither the link nor the target is kept here
  }
  clock.advance(1.0 / 60);
  // After one frame the target is alive only through the link; the one-second advance runs frames
  // up to the third, whose invalidate releases the target.
  EXPECT_FALSE(target.expired());
  clock.advance(1);
  EXPECT_EQ(frames.size(), 3U);
  EXPECT_TRUE(target.expired());
  EXPECT_TRUE(MainLoop::shared().pendingItems().empty()) << "the beat stops with the last link";
}

TEST_F(CADisplayLinkTest, AFrameSteppedByHandMayHaveNoDuration) {
  const auto link = linkTo(make<FrameTarget>("a", frames));
  // stepFrame(0) runs one frame at once with zero duration, so the timestamp is the current time
  // and targetTimestamp equals it.
  CADisplayLink::stepFrame(0);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].timestamp, CACurrentMediaTime());
  EXPECT_EQ(frames[0].targetTimestamp, frames[0].timestamp);
  EXPECT_EQ(frames[0].duration, 0);
  link->invalidate();
}

TEST_F(CADisplayLinkTest, AResetLoopLeavesTheLinksOfBeforeBehind) {
  const auto left = linkTo(make<FrameTarget>("left running", frames));
  // Links registered before the reset get no frames from the fresh loop, so both frames belong to
  // "new".
  MainLoop::shared().reset(Clock::Mode::virtualTime);  // what a new test does
  const auto link = linkTo(make<FrameTarget>("new", frames));
  clock.advance(2.0 / 60);
  ASSERT_EQ(frames.size(), 2U);
  EXPECT_EQ(frames[0].target, "new");
  EXPECT_EQ(frames[1].target, "new");
  link->invalidate();
}

TEST_F(CADisplayLinkTest, LayoutIsCommittedAfterEachFrame) {
  const auto window = make<UIWindow>(CGRect{0, 0, 300, 300});
  const auto sheet = make<UIView>();
  sheet->setTranslatesAutoresizingMaskIntoConstraints(false);
  window->addSubview(sheet);
  // The sheet's top is pinned 100 below the window's. Each frame reads the sheet's y and then
  // raises the constant by 10. Without any explicit layout call, each frame sees the previous
  // frame's change (100, 110, 120), and after the third frame y is 130.
  const auto top = sheet->topAnchor()->constraintEqualToAnchor(window->topAnchor(), 100);
  NSLayoutConstraint::activateConstraints({top, sheet->leftAnchor()->constraintEqualToAnchor(window->leftAnchor()),
                                           sheet->widthAnchor()->constraintEqualToConstant(300),
                                           sheet->heightAnchor()->constraintEqualToConstant(300)});
  // Lays out once, before the first frame, so it sees 100.
  window->layoutIfNeeded();
  const auto target = make<FrameTarget>("spring", frames);
  std::vector<CGFloat> seenAtFrameStart;
  target->onFrame = [&](CADisplayLink&) {
    seenAtFrameStart.push_back(sheet->frame().origin.y);
    top->setConstant(top->constant() + 10);
  };
  const auto link = linkTo(target);
  clock.advance(3.0 / 60);
  EXPECT_EQ(seenAtFrameStart, (std::vector<CGFloat>{100, 110, 120}));
  EXPECT_EQ(sheet->frame().origin.y, 130);
  link->invalidate();
}

}  // namespace
}  // namespace platform
