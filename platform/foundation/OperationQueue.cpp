/*
 * Presents the main dispatch queue as an operation queue: the single instance forwards each
 * operation to DispatchQueue::main() with the caller's source location.
 */
#include "platform/foundation/OperationQueue.h"

#include <utility>

#include "platform/dispatch/DispatchQueue.h"

namespace platform {

const std::shared_ptr<OperationQueue>& OperationQueue::main() {
  // Built with new because the constructor is private, and never freed.
  static const auto* const queue = new std::shared_ptr<OperationQueue>(new OperationQueue());
  return *queue;
}

const std::shared_ptr<DispatchQueue>& OperationQueue::underlyingQueue() const { return DispatchQueue::main(); }

void OperationQueue::addOperation(std::function<void()> block, std::source_location origin) {
  underlyingQueue()->async(std::move(block), origin);
}

}  // namespace platform
