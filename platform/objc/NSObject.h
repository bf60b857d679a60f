#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// The root of the platform's reference types. Objects live in
// std::shared_ptr and are made in two phases by make<T>(…): the constructor,
// then didInit(), where weak_from_this() already works (set-up code that hands
// out weak references to itself goes there). Objects compare by identity
// unless a class overrides isEqual.
//
// Associated objects are typed side storage per object, kept strongly for as
// long as the object lives: a missing entry, or one of another type, reads as
// the caller's default. Like the rest of the UI layer they are not
// synchronised: use them from one thread (the main thread for views).
class MORVIK_PLATFORM_EXPORT NSObject : public std::enable_shared_from_this<NSObject> {
public:
  NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
  virtual ~NSObject() = default;

  // The runtime class name: the C++ class name without its namespace, unless
  // a class answers a name of its own (private platform classes do).
  virtual std::string className() const;
  // "<ClassName: 0x…>" with the object's address.
  virtual std::string description() const;
  virtual bool isEqual(const NSObject& other) const { return this == &other; }

  template <typename Value>
  void setAssociatedObject(const void* key, Value value) {
    if (std::any* found = findAssociatedObject(key)) {
      // A value of the same type is assigned in place: boxing a new one
      // would allocate on every set.
      if constexpr (std::is_move_assignable_v<Value>) {
        if (auto* same = std::any_cast<Value>(found)) {
          *same = std::move(value);
          return;
        }
      }
      *found = std::move(value);
    } else {
      associatedObjects_.emplace_back(key, std::move(value));
    }
  }
  template <typename Value>
  Value associatedObject(const void* key, Value fallback = Value{}) const {
    const Value* value = associatedObjectInPlace<Value>(key);
    return value != nullptr ? *value : fallback;
  }
  // The entry's value in place, to read or change without copying it;
  // nullptr when there is none or it is of another type. Valid until an
  // association of this object is set or removed.
  template <typename Value>
  Value* associatedObjectInPlace(const void* key) {
    std::any* found = findAssociatedObject(key);
    return found != nullptr ? std::any_cast<Value>(found) : nullptr;
  }
  template <typename Value>
  const Value* associatedObjectInPlace(const void* key) const {
    const std::any* found = findAssociatedObject(key);
    return found != nullptr ? std::any_cast<Value>(found) : nullptr;
  }
  void removeAssociatedObject(const void* key) {
    std::erase_if(associatedObjects_, [key](const auto& entry) { return entry.first == key; });
  }

protected:
  // Second construction phase, run once by make<T>. Overrides call their base first.
  virtual void didInit() {}

private:
  template <typename T, typename... Args>
  friend std::shared_ptr<T> make(Args&&... args);

  // The entry's value; nullptr when there is none.
  const std::any* findAssociatedObject(const void* key) const {
    for (const auto& [each, value] : associatedObjects_) {
      if (each == key) {
        return &value;
      }
    }
    return nullptr;
  }
  std::any* findAssociatedObject(const void* key) {
    return const_cast<std::any*>(std::as_const(*this).findAssociatedObject(key));
  }

  // A few entries an object at most: a flat list is read in one go, where
  // a hash map's buckets and nodes lie apart in memory.
  std::vector<std::pair<const void*, std::any>> associatedObjects_;
};

// Makes an object: constructs it in a shared_ptr, then runs its didInit().
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  static_cast<NSObject&>(*object).didInit();
  return object;
}

// A strong or weak reference to an object from inside its own methods;
// empty when the object is not owned by a shared_ptr (during its destructor).
template <typename T>
std::shared_ptr<T> sharedFrom(T* object) {
  return std::static_pointer_cast<T>(object->weak_from_this().lock());
}
template <typename T>
std::weak_ptr<T> weakFrom(T* object) {
  return sharedFrom(object);
}

// The platform's `==` on optional objects: both absent, or isEqual.
template <typename First, typename Second>
bool isEqual(const std::shared_ptr<First>& first, const std::shared_ptr<Second>& second) {
  if (!first || !second) {
    return !first && !second;
  }
  return first->isEqual(*second);
}

}  // namespace platform
