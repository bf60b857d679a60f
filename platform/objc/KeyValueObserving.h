#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// Which values a key-value observer receives: the new and the old value of
// each change, and one call with the current value when it starts.
enum class NSKeyValueObservingOptions : unsigned { none = 0, newValue = 1, oldValue = 2, initial = 4 };

constexpr NSKeyValueObservingOptions operator|(NSKeyValueObservingOptions first, NSKeyValueObservingOptions second) {
  return static_cast<NSKeyValueObservingOptions>(static_cast<unsigned>(first) | static_cast<unsigned>(second));
}
constexpr bool contains(NSKeyValueObservingOptions options, NSKeyValueObservingOptions option) {
  return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

template <typename Value>
struct MORVIK_PLATFORM_EXPORT NSKeyValueObservedChange {
  std::optional<Value> oldValue;
  std::optional<Value> newValue;
};

// The token of one observation: observation ends when it is invalidated or
// released. It may outlive the observed object. Main thread only.
class MORVIK_PLATFORM_EXPORT NSKeyValueObservation {
public:
  explicit NSKeyValueObservation(std::weak_ptr<bool> active) : active_(std::move(active)) {}
  NSKeyValueObservation(const NSKeyValueObservation&) = delete;
  NSKeyValueObservation& operator=(const NSKeyValueObservation&) = delete;
  ~NSKeyValueObservation() { invalidate(); }

  void invalidate() {
    if (const auto active = active_.lock()) {
      *active = false;
    }
  }

private:
  std::weak_ptr<bool> active_;
};

// A property that can be observed, as a view's `safeAreaInsets` is. Each
// `set` notifies the observers in the order they started, over a snapshot:
// an observer that ends during a notification is skipped from then on, and
// each call keeps its own callback alive, so a callback may release its token
// or the property's owner. Main thread only.
template <typename Value>
class MORVIK_PLATFORM_EXPORT ObservableProperty {
public:
  using Callback = std::function<void(const NSKeyValueObservedChange<Value>&)>;

  explicit ObservableProperty(Value value) : value_(std::move(value)) {}
  ObservableProperty(const ObservableProperty&) = delete;
  ObservableProperty& operator=(const ObservableProperty&) = delete;

  const Value& get() const { return value_; }

  void set(Value value) {
    Value old = std::exchange(value_, std::move(value));
    dropEnded();
    const auto snapshot = observers_;
    const Value current = value_;
    // `this` may be gone once a callback has run: only the snapshot is used below.
    for (const auto& observer : snapshot) {
      if (*observer->active) {
        observer->callback(changeFor(observer->options, old, current));
      }
    }
  }

  [[nodiscard]] std::shared_ptr<NSKeyValueObservation> observe(NSKeyValueObservingOptions options, Callback callback) {
    dropEnded();
    auto observer = std::make_shared<Observer>(Observer{options, std::move(callback), std::make_shared<bool>(true)});
    observers_.push_back(observer);
    auto token = std::make_shared<NSKeyValueObservation>(observer->active);
    if (contains(options, NSKeyValueObservingOptions::initial)) {
      NSKeyValueObservedChange<Value> change;
      if (contains(options, NSKeyValueObservingOptions::newValue)) {
        change.newValue = value_;
      }
      observer->callback(change);
    }
    return token;
  }

private:
  struct Observer {
    NSKeyValueObservingOptions options;
    Callback callback;
    std::shared_ptr<bool> active;
  };

  static NSKeyValueObservedChange<Value> changeFor(NSKeyValueObservingOptions options, const Value& old,
                                                   const Value& current) {
    NSKeyValueObservedChange<Value> change;
    if (contains(options, NSKeyValueObservingOptions::oldValue)) {
      change.oldValue = old;
    }
    if (contains(options, NSKeyValueObservingOptions::newValue)) {
      change.newValue = current;
    }
    return change;
  }

  void dropEnded() {
    std::erase_if(observers_, [](const auto& observer) { return !*observer->active; });
  }

  Value value_;
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace platform
