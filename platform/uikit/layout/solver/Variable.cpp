/*
 * Gives each new variable the next value of one atomic counter shared by all threads, starting at
 * 1.
 */
#include "platform/uikit/layout/solver/Variable.h"

#include <atomic>

namespace platform::solver {

namespace {
std::atomic<std::uint64_t> nextIdentity{1};
}  // namespace

Variable::Variable() : identity_(nextIdentity.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace platform::solver
