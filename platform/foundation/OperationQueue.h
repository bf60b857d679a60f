#pragma once

#include <functional>
#include <memory>
#include <source_location>

#include "platform/PlatformExport.h"

namespace platform {

class DispatchQueue;

// The platform's operation queue, here only its main instance: a face of
// `DispatchQueue::main()` for interfaces that take an operation queue (the
// delegate queue of a URL session). Thread-safe; a process-wide object never
// destroyed.
class MORVIK_PLATFORM_EXPORT OperationQueue {
public:
  static const std::shared_ptr<OperationQueue>& main();

  // The queue operations run on.
  const std::shared_ptr<DispatchQueue>& underlyingQueue() const;

  void addOperation(std::function<void()> block, std::source_location origin = std::source_location::current());

private:
  OperationQueue() = default;
};

}  // namespace platform
