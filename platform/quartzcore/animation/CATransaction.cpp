/*
 * Implements CATransaction's static calls by forwarding each one unchanged to the process-wide
 * CAAnimationEngine. The engine owns the stack of open transactions, their completion blocks and
 * their settings. This file holds no state, so every result and ordering rule comes from the
 * engine.
 */
#include "platform/quartzcore/animation/CATransaction.h"

#include "platform/quartzcore/animation/CAAnimationEngine.h"

namespace platform {

void CATransaction::begin() { CAAnimationEngine::shared().beginTransaction(); }

void CATransaction::commit() { CAAnimationEngine::shared().commitTransaction(); }

void CATransaction::setCompletionBlock(std::function<void()> block) {
  CAAnimationEngine::shared().setCompletionBlock(std::move(block));
}

void CATransaction::setDisableActions(bool disable) { CAAnimationEngine::shared().setDisableActions(disable); }

bool CATransaction::disableActions() { return CAAnimationEngine::shared().disableActions(); }

void CATransaction::setAnimationDuration(TimeInterval duration) {
  CAAnimationEngine::shared().setAnimationDuration(duration);
}

TimeInterval CATransaction::animationDuration() { return CAAnimationEngine::shared().animationDuration(); }

}  // namespace platform
