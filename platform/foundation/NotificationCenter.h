#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/Notification.h"

namespace platform {

// Delivers named notifications to the observers registered for them.
// An observer is held weakly: once it dies it is skipped and forgotten. The
// same registration made twice is delivered twice. `post` runs the
// observers synchronously on the posting thread, in registration order, over
// the registrations present when it started; one removed meanwhile is skipped.
// A registration's `object` filters by sender identity (absent: any sender).
// Thread-safe. `defaultCenter()` is a process-wide object never destroyed.
class MORVIK_PLATFORM_EXPORT NotificationCenter {
public:
  // The platform's `NotificationCenter.default` (a keyword in C++).
  static const std::shared_ptr<NotificationCenter>& defaultCenter();

  template <typename Observer>
  void addObserver(const std::shared_ptr<Observer>& observer, void (Observer::*method)(const Notification&),
                   Notification::Name name, const void* object = nullptr) {
    add(
        observer, observer.get(),
        [method](void* target, const Notification& notification) {
          (static_cast<Observer*>(target)->*method)(notification);
        },
        std::move(name), object);
  }

  template <typename Observer>
  void addObserver(const std::shared_ptr<Observer>& observer, void (Observer::*method)(), Notification::Name name,
                   const void* object = nullptr) {
    add(
        observer, observer.get(),
        [method](void* target, const Notification&) { (static_cast<Observer*>(target)->*method)(); }, std::move(name),
        object);
  }

  // Removes every registration of `observer` that matches: any name when
  // `name` is absent, any sender when `object` is null.
  void removeObserver(const void* observer, const std::optional<Notification::Name>& name = std::nullopt,
                      const void* object = nullptr);

  void post(const Notification& notification);
  void post(Notification::Name name, std::shared_ptr<void> object = nullptr);

private:
  using Delivery = std::function<void(void* observer, const Notification&)>;

  struct Registration {
    std::weak_ptr<void> observer;
    const void* identity;
    Delivery deliver;
    Notification::Name name;
    const void* object;
    std::atomic<bool> removed{false};
  };

  void add(std::weak_ptr<void> observer, const void* identity, Delivery deliver, Notification::Name name,
           const void* object);
  std::vector<std::shared_ptr<Registration>> matching(const Notification& notification);
  // Forgets the registrations of dead observers everywhere, once the count
  // has doubled since the last time: each add pays a share.
  void sweepIfGrown();

  // The registrations of one name in registration order; removed ones stay
  // until they are half of them, so a removal costs no scan.
  struct Bucket {
    std::vector<std::shared_ptr<Registration>> registrations;
    std::size_t removed = 0;
  };

  std::mutex mutex_;
  std::unordered_map<Notification::Name, Bucket> byName_;
  std::unordered_map<const void*, std::vector<std::shared_ptr<Registration>>> byObserver_;
  std::size_t count_ = 0;
  std::size_t countAtSweep_ = 0;
};

}  // namespace platform
