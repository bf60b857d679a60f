/*
 * Tests NotificationCenter, which maps a notification name, optionally narrowed to a sender, to
 * observers registered as a shared object plus a member function. post calls them synchronously on
 * the posting thread, in registration order. A duplicate registration is called again, and an
 * observer whose object has died is skipped. Removing or adding observers from inside a handler
 * affects the current post only by skipping the removed ones, while new ones wait for the next
 * post. The shared log lets each test compare the exact delivery sequence. The default centre is
 * shared by the whole process, so its test removes its observer again.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

const Notification::Name skeletonWillAppear = "skeletonWillAppear";
const Notification::Name skeletonDidAppear = "skeletonDidAppear";

// Records what it hears into a log shared by every listener of a test.
struct Listener {
  Listener(std::string listenerName, std::vector<std::string>& sharedLog)
      : name(std::move(listenerName)), log(sharedLog) {}

  // heard logs the listener's name followed by the notification name, while heardSomething logs
  // only the listener's name, so the log shows which handler ran.
  void heard(const Notification& notification) { log.push_back(name + " " + notification.name); }
  void heardSomething() { log.push_back(name); }

  std::string name;
  // A reference to the fixture's log, which every listener of a test writes to.
  std::vector<std::string>& log;
  std::function<void()> onHearing;
};

class NotificationCenterTest : public ::testing::Test {
protected:
  // Each listener writes into the same fixture log, so ordering across listeners is visible.
  std::shared_ptr<Listener> listener(const std::string& name) { return std::make_shared<Listener>(name, log); }

  NotificationCenter center;
  std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderAndDuplicatesTwice) {
  const auto first = listener("first");
  const auto second = listener("second");
  center.addObserver(first, &Listener::heard, skeletonWillAppear);
  center.addObserver(second, &Listener::heardSomething, skeletonWillAppear);
  // Registering the same observer and handler twice adds a second entry, so it is called twice per
  // post.
  center.addObserver(first, &Listener::heard, skeletonWillAppear);
  // Registered for the other name only, so the post below does not reach it.
  center.addObserver(second, &Listener::heard, skeletonDidAppear);

  center.post(skeletonWillAppear);

  EXPECT_EQ(log, (std::vector<std::string>{"first skeletonWillAppear", "second", "first skeletonWillAppear"}));
}

TEST_F(NotificationCenterTest, ADeadObserverIsSkipped) {
  auto doomed = listener("doomed");
  const auto survivor = listener("survivor");
  center.addObserver(doomed, &Listener::heardSomething, skeletonWillAppear);
  center.addObserver(survivor, &Listener::heardSomething, skeletonWillAppear);

  // Dropping the test's only strong reference kills the observer, so the centre's registration
  // does not keep it alive.
  doomed.reset();
  center.post(skeletonWillAppear);

  EXPECT_EQ(log, std::vector<std::string>{"survivor"});
}

// Many observers of one name, most removed in no particular order, others
// dead, more added after: each post reaches the living ones still
// registered, in the order they registered.
TEST_F(NotificationCenterTest, ManyObserversKeepTheirOrderAcrossRemovalsDeathsAndAdditions) {
  std::vector<std::shared_ptr<Listener>> listeners;
  for (int index = 0; index < 60; ++index) {
    listeners.push_back(listener(std::to_string(index)));
    center.addObserver(listeners.back(), &Listener::heardSomething, skeletonWillAppear);
    center.addObserver(listeners.back(), &Listener::heardSomething, skeletonDidAppear);
  }
  std::vector<std::string> expected;
  for (int index = 0; index < 60; ++index) {
    // Index mod 3 picks the fate: 0 is removed from skeletonWillAppear only, 1 dies, and 2 stays,
    // leaving 20 survivors.
    if (index % 3 == 0) {
      center.removeObserver(listeners[index].get(), skeletonWillAppear);
    } else if (index % 3 == 1) {
      listeners[index].reset();
    } else {
      expected.push_back(std::to_string(index));
    }
  }
  for (int index = 60; index < 100; ++index) {
    listeners.push_back(listener(std::to_string(index)));
    center.addObserver(listeners.back(), &Listener::heardSomething, skeletonWillAppear);
    expected.push_back(std::to_string(index));
  }
  // Re-registering listener 0 places it after the 40 new ones, so the post reaches 20 + 40 + 1 =
  // 61 listeners.
  center.addObserver(listeners[0], &Listener::heardSomething, skeletonWillAppear);
  expected.push_back("0");

  center.post(skeletonWillAppear);
  EXPECT_EQ(log, expected);

  log.clear();
  // Without a name, removal drops listener 2 from every name.
  center.removeObserver(listeners[2].get());
  center.post(skeletonDidAppear);
  // Of the 60 original skeletonDidAppear registrations, 20 died and listener 2 was removed,
  // leaving 39.
  EXPECT_EQ(log.size(), 39U) << "two living thirds, but the one removed from every name";
  EXPECT_EQ(log.front(), "0") << "removed from the other name only";
  EXPECT_EQ(std::count(log.begin(), log.end(), "2"), 0);
}

// An observer that acts on the centre while a post is delivered to it.
struct Actor {
  void act() { action(); }
  std::function<void()> action;
};

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsSkippedAndOneAddedWaits) {
  const auto later = listener("later");
  const auto added = listener("added");
  const auto actor = std::make_shared<Actor>();
  // Runs during delivery: it removes the listener registered after the actor, and adds a new one.
  actor->action = [&] {
    center.removeObserver(later.get());
    center.addObserver(added, &Listener::heardSomething, skeletonWillAppear);
  };
  center.addObserver(actor, &Actor::act, skeletonWillAppear);
  center.addObserver(later, &Listener::heardSomething, skeletonWillAppear);

  center.post(skeletonWillAppear);
  // later was removed before its turn came, and added does not hear the post that was under way
  // when it registered.
  EXPECT_TRUE(log.empty());

  center.post(skeletonWillAppear);
  // The actor runs again here and registers added a second time, yet "added" appears once, because
  // that new registration waits for the following post.
  EXPECT_EQ(log, std::vector<std::string>{"added"});
}

TEST_F(NotificationCenterTest, AnObserverMayDropTheLastReferenceToItselfWhileHearing) {
  auto holder = std::make_shared<Actor>();
  const std::weak_ptr<Actor> watched = holder;
  // The lambda holds holder by reference, so the reset drops the only strong reference while the
  // handler is running.
  holder->action = [&] { holder.reset(); };
  center.addObserver(holder, &Actor::act, skeletonWillAppear);

  center.post(skeletonWillAppear);

  // Delivery completes without touching the freed object, and the centre keeps no strong reference
  // once post returns.
  EXPECT_TRUE(watched.expired());
}

TEST_F(NotificationCenterTest, SendersFilterDeliveryAndRemoval) {
  const auto rootView = std::make_shared<int>(1);
  const auto otherView = std::make_shared<int>(2);
  const auto listening = listener("root");
  center.addObserver(listening, &Listener::heard, skeletonWillAppear, rootView.get());
  center.addObserver(listening, &Listener::heard, skeletonDidAppear, rootView.get());

  // Not delivered: the registration is narrowed to rootView.
  center.post(skeletonWillAppear, otherView);
  center.post(skeletonWillAppear, rootView);
  // Removal narrowed to a different sender leaves the rootView registration in place, so the next
  // post is logged.
  center.removeObserver(listening.get(), skeletonWillAppear, otherView.get());
  center.post(skeletonWillAppear, rootView);
  // Removal by name without a sender drops that name's registration whatever its sender, so the
  // following skeletonWillAppear post is silent.
  center.removeObserver(listening.get(), skeletonWillAppear);
  center.post(skeletonWillAppear, rootView);
  center.post(skeletonDidAppear, rootView);
  // Removal without a name ends the remaining skeletonDidAppear registration, so the last post
  // logs nothing.
  center.removeObserver(listening.get());
  center.post(skeletonDidAppear, rootView);

  EXPECT_EQ(log,
            (std::vector<std::string>{"root skeletonWillAppear", "root skeletonWillAppear", "root skeletonDidAppear"}));
}

TEST_F(NotificationCenterTest, DeliversOnThePostingThread) {
  std::thread::id heardOn;
  const auto actor = std::make_shared<Actor>();
  actor->action = [&] { heardOn = std::this_thread::get_id(); };
  NotificationCenter::defaultCenter()->addObserver(actor, &Actor::act, skeletonDidAppear);

  std::thread::id posterId;
  std::thread poster([&] {
    posterId = std::this_thread::get_id();
    // post runs the handler synchronously on this thread, so the recorded ids match after the
    // join.
    NotificationCenter::defaultCenter()->post(skeletonDidAppear);
  });
  poster.join();

  EXPECT_EQ(heardOn, posterId);
  // The default centre outlives this test, so the registration is removed explicitly.
  NotificationCenter::defaultCenter()->removeObserver(actor.get());
}

}  // namespace
}  // namespace platform
