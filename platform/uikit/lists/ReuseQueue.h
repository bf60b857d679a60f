#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// The reusable views of one list under their reuse identifiers: how to make
// a new one (the registered class), and the ones set aside after they left
// the list, handed out again after their `prepareForReuse`. Main thread only.
template <typename View>
class MORVIK_PLATFORM_EXPORT ReuseQueue {
public:
  using Factory = std::function<std::shared_ptr<View>()>;

  // A later registration under the same identifier replaces the earlier one.
  void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }
  bool isRegistered(const std::string& identifier) const { return factories_.contains(identifier); }

  // The view set aside last under the identifier, prepared for reuse; else a
  // new one of the registered class; else nil.
  std::shared_ptr<View> dequeue(const std::string& identifier) {
    if (auto pooled = pooled_.find(identifier); pooled != pooled_.end() && !pooled->second.empty()) {
      auto view = std::move(pooled->second.back());
      pooled->second.pop_back();
      view->prepareForReuse();
      return view;
    }
    const auto factory = factories_.find(identifier);
    return factory != factories_.end() ? factory->second() : nullptr;
  }

  void enqueue(std::shared_ptr<View> view, const std::string& identifier) {
    pooled_[identifier].push_back(std::move(view));
  }

  // Takes the view out of the queue: it came back into the list without a dequeue.
  void forget(const View& view) {
    for (auto& [identifier, views] : pooled_) {
      std::erase_if(views, [&](const auto& pooled) { return pooled.get() == &view; });
    }
  }

private:
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<View>>> pooled_;
};

}  // namespace platform
