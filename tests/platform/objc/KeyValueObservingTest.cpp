/*
 * Exercises ObservableProperty: observe registers a callback with options and returns a shared
 * token, and each set notifies the live observers in the order they registered. The options decide
 * which values a change carries: an initial call during observe, the old value, the new value.
 * Observation ends when the last reference to the token is released or when the token is
 * invalidated. Callbacks may drop other tokens, or destroy the property, while a notification is
 * in progress.
 */
#include "platform/objc/KeyValueObserving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Options = NSKeyValueObservingOptions;

// Formats a change as "old>new", with "-" for a side the options left out; for example old 1 and
// new 2 give "1>2", and an initial call with no old value gives "->1".
std::string describe(const NSKeyValueObservedChange<int>& change) {
  return (change.oldValue ? std::to_string(*change.oldValue) : "-") + ">" +
         (change.newValue ? std::to_string(*change.newValue) : "-");
}

TEST(KeyValueObservingTest, InitialThenOldAndNewOnEachSet) {
  ObservableProperty<int> property(1);
  std::vector<std::string> seen;
  // With initial, the callback fires once inside observe with only the current value, hence "->1".
  // Setting 2 twice still notifies both times ("2>2"), so equal values are not filtered out.
  const auto token = property.observe(Options::initial | Options::oldValue | Options::newValue,
                                      [&](const auto& change) { seen.push_back(describe(change)); });
  property.set(2);
  property.set(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"->1", "1>2", "2>2"}));

  std::vector<std::string> newOnly;
  // Asking only for newValue gives no initial call and no old value, so set(3) yields "->3".
  const auto second =
      property.observe(Options::newValue, [&](const auto& change) { newOnly.push_back(describe(change)); });
  property.set(3);
  EXPECT_EQ(newOnly, (std::vector<std::string>{"->3"}));
}

TEST(KeyValueObservingTest, ReleasingOrInvalidatingTheTokenEndsObservation) {
  ObservableProperty<int> property(0);
  int calls = 0;
  auto token = property.observe(Options::newValue, [&](const auto&) { ++calls; });
  property.set(1);
  // Releasing the only reference ends observation, so set(2) is not counted; invalidate ends it
  // even while the token is still held, so set(3) is not counted either, leaving one call.
  token.reset();
  property.set(2);
  auto invalidated = property.observe(Options::newValue, [&](const auto&) { ++calls; });
  invalidated->invalidate();
  property.set(3);
  EXPECT_EQ(calls, 1);
}

TEST(KeyValueObservingTest, CallbacksMayEndObservationOrDestroyTheOwner) {
  struct Owner {
    ObservableProperty<int> property{0};
  };
  auto owner = std::make_unique<Owner>();
  std::shared_ptr<NSKeyValueObservation> first;
  std::shared_ptr<NSKeyValueObservation> second;
  std::vector<std::string> seen;
  // Observers run in registration order. Resetting second from inside first's callback stops
  // second from hearing the change already under way.
  first = owner->property.observe(Options::newValue, [&](const auto&) {
    seen.push_back("first");
    second.reset();  // the later observer no longer hears of this change
  });
  second = owner->property.observe(Options::newValue, [&](const auto&) { seen.push_back("second"); });
  // Destroying the owner destroys the property from within its own set, so the notification loop
  // must stop touching the property once the callbacks return.
  auto last = owner->property.observe(Options::newValue, [&](const auto&) {
    seen.push_back("last");
    owner.reset();
  });
  owner->property.set(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(owner, nullptr);
  last.reset();  // tokens may outlive the property
}

}  // namespace
}  // namespace platform
