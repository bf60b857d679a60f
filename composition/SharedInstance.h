#pragma once

#include <memory>
#include <mutex>

namespace morvik {

// One process-wide service of the composition: made on first use under its
// own lock (concurrent first callers wait for the one that makes it), then
// answered to every caller until it is forgotten. The reference answered
// stays valid until then; the maker may use other instances.
template <class Service>
class SharedInstance {
public:
  using Maker = std::shared_ptr<Service> (*)();

  explicit SharedInstance(Maker make) : make_(make) {}
  SharedInstance(const SharedInstance&) = delete;
  SharedInstance& operator=(const SharedInstance&) = delete;

  const std::shared_ptr<Service>& get() {
    const std::lock_guard lock(mutex_);
    if (!instance_) {
      instance_ = make_();
    }
    return instance_;
  }

  // The next use makes a new one; whoever holds the old one keeps it alive.
  void forget() {
    const std::lock_guard lock(mutex_);
    instance_.reset();
  }

private:
  std::mutex mutex_;
  const Maker make_;
  std::shared_ptr<Service> instance_;
};

}  // namespace morvik
