/*
 * Keeps each registration in two indexes under one mutex: per name, in registration order, for
 * posting, and per observer identity, for removal. A removal only flags a registration, and a
 * name's list is compacted once flagged entries outnumber the rest. Dead observers are purged by a
 * sweep that add triggers after growth. post copies the matching registrations under the lock and
 * delivers outside it, so observers may add, remove or post again without deadlock.
 */
#include "platform/foundation/NotificationCenter.h"

#include <iterator>
#include <utility>

namespace platform {

const std::shared_ptr<NotificationCenter>& NotificationCenter::defaultCenter() {
  // Heap-allocated and never freed, so the default centre survives static destruction.
  static const auto* const center = new std::shared_ptr<NotificationCenter>(std::make_shared<NotificationCenter>());
  return *center;
}

void NotificationCenter::add(std::weak_ptr<void> observer, const void* identity, Delivery deliver,
                             Notification::Name name, const void* object) {
  auto registration = std::make_shared<Registration>();
  registration->observer = std::move(observer);
  registration->identity = identity;
  registration->deliver = std::move(deliver);
  registration->name = std::move(name);
  registration->object = object;
  std::lock_guard lock(mutex_);
  // Sweeping here makes add the only caller that pays for purging dead observers.
  sweepIfGrown();
  // Both indexes hold the same Registration, so a removed flag set through one is seen through the
  // other.
  byObserver_[identity].push_back(registration);
  byName_[registration->name].registrations.push_back(std::move(registration));
  ++count_;
}

void NotificationCenter::removeObserver(const void* observer, const std::optional<Notification::Name>& name,
                                        const void* object) {
  std::lock_guard lock(mutex_);
  const auto found = byObserver_.find(observer);
  if (found == byObserver_.end()) {
    return;
  }
  // For an observer registered for "a" twice and "b" once, removeObserver(observer, "a") drops
  // both "a" entries and keeps "b".
  std::erase_if(found->second, [&](const std::shared_ptr<Registration>& registration) {
    const bool matches =
        (!name || registration->name == *name) && (object == nullptr || registration->object == object);
    if (!matches) {
      return false;
    }
    // Atomic because a post already running outside the lock may hold this registration in its
    // snapshot and checks the flag before delivering.
    registration->removed.store(true);
    Bucket& bucket = byName_.at(registration->name);
    // Compacts once flagged entries are more than half: with 4 registrations, the third removal
    // gives 3*2 > 4 and erases all three. An emptied bucket stays in byName_ until the next sweep.
    if (++bucket.removed * 2 > bucket.registrations.size()) {
      std::erase_if(bucket.registrations, [](const auto& each) { return each->removed.load(); });
      bucket.removed = 0;
    }
    --count_;
    return true;
  });
  // Drops an identity with nothing left, so a later object at the same address starts with no
  // registrations.
  if (found->second.empty()) {
    byObserver_.erase(found);
  }
}

std::vector<std::shared_ptr<NotificationCenter::Registration>> NotificationCenter::matching(
    const Notification& notification) {
  std::vector<std::shared_ptr<Registration>> found;
  std::lock_guard lock(mutex_);
  // The snapshot taken under the lock is what lets post run observers without holding the mutex.
  const auto bucket = byName_.find(notification.name);
  if (bucket == byName_.end()) {
    return found;
  }
  for (const std::shared_ptr<Registration>& registration : bucket->second.registrations) {
    // A null registration object accepts every sender; otherwise the pointer must equal the posted
    // object's address.
    if (!registration->removed.load() && !registration->observer.expired() &&
        (registration->object == nullptr || registration->object == notification.object.get())) {
      found.push_back(registration);
    }
  }
  return found;
}

void NotificationCenter::sweepIfGrown() {
  // count_ still includes registrations whose observers have died. For example, with 10 left after
  // the last sweep, the next sweep waits until count_ reaches 2*10+16 = 36.
  if (count_ < 2 * countAtSweep_ + 16) {
    return;
  }
  const auto dead = [](const std::shared_ptr<Registration>& registration) {
    return registration->removed.load() || registration->observer.expired();
  };
  for (auto entry = byName_.begin(); entry != byName_.end();) {
    std::erase_if(entry->second.registrations, dead);
    entry->second.removed = 0;
    entry = entry->second.registrations.empty() ? byName_.erase(entry) : std::next(entry);
  }
  // Recounted from byObserver_ alone, since each registration sits in exactly one observer list.
  count_ = 0;
  for (auto entry = byObserver_.begin(); entry != byObserver_.end();) {
    std::erase_if(entry->second, dead);
    count_ += entry->second.size();
    entry = entry->second.empty() ? byObserver_.erase(entry) : std::next(entry);
  }
  countAtSweep_ = count_;
}

void NotificationCenter::post(const Notification& notification) {
  for (const std::shared_ptr<Registration>& registration : matching(notification)) {
    // Checked again because a removal may follow the snapshot, including one made by an earlier
    // observer in this same loop.
    if (registration->removed.load()) {
      continue;
    }
    // Held for the length of the call, so the observer may drop itself.
    if (const std::shared_ptr<void> observer = registration->observer.lock()) {
      registration->deliver(observer.get(), notification);
    }
  }
}

void NotificationCenter::post(Notification::Name name, std::shared_ptr<void> object) {
  post(Notification{std::move(name), std::move(object)});
}

}  // namespace platform
