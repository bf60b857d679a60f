#include "platform/foundation/NotificationCenter.h"

#include <utility>

namespace platform {

const std::shared_ptr<NotificationCenter>& NotificationCenter::defaultCenter() {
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
  registrations_.push_back(std::move(registration));
}

void NotificationCenter::removeObserver(const void* observer, const std::optional<Notification::Name>& name,
                                        const void* object) {
  std::lock_guard lock(mutex_);
  std::erase_if(registrations_, [&](const std::shared_ptr<Registration>& registration) {
    const bool matches = registration->identity == observer && (!name || registration->name == *name) &&
                         (object == nullptr || registration->object == object);
    if (matches) {
      registration->removed.store(true);
    }
    return matches;
  });
}

std::vector<std::shared_ptr<NotificationCenter::Registration>> NotificationCenter::matching(
    const Notification& notification) {
  std::vector<std::shared_ptr<Registration>> found;
  std::lock_guard lock(mutex_);
  // Dead observers are forgotten here, on the way.
  std::erase_if(registrations_,
                [](const std::shared_ptr<Registration>& registration) { return registration->observer.expired(); });
  for (const std::shared_ptr<Registration>& registration : registrations_) {
    if (registration->name == notification.name &&
        (registration->object == nullptr || registration->object == notification.object.get())) {
      found.push_back(registration);
    }
  }
  return found;
}

void NotificationCenter::post(const Notification& notification) {
  for (const std::shared_ptr<Registration>& registration : matching(notification)) {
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
