/*
 * Keeps a record of every running animation in a slot named by its token, schedules each finite
 * animation's end on the main loop, and tracks which transactions wait for it. add stamps the
 * token, schedules finish, and has the open transactions claim the animation or queues it as
 * unclaimed. remove, layerWentAway and finish all go through end, which frees the slot before
 * telling the delegate and the claiming transactions. Transactions form a stack in open_. A commit
 * with nothing to wait for posts its completion to the next turn; otherwise the last
 * animationEnded runs it.
 */
#include "platform/quartzcore/animation/CAAnimationEngine.h"

#include <algorithm>
#include <chrono>
#include <source_location>

#include "platform/foundation/Clock.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimation.h"
#include "platform/swift/FatalError.h"

namespace platform {
namespace {

constexpr TimeInterval defaultAnimationDuration = 0.25;

TimeInterval secondsOf(std::chrono::nanoseconds time) { return std::chrono::duration<TimeInterval>(time).count(); }

}  // namespace

CAAnimationEngine& CAAnimationEngine::shared() {
  static auto* const engine = new CAAnimationEngine();
  return *engine;
}

CAAnimationEngine::CAAnimationEngine()
    : endOfTurn_(MainLoop::shared().addEndOfTurnObserver([this] {
        // The implicit transaction of a turn commits when the turn ends.
        if (open_.size() == 1 && open_.front()->implicit) {
          // Only when it is alone on the stack; while explicit transactions are open above it, it
          // stays open.
          commitTransaction();
        }
      })) {}

std::uint64_t CAAnimationEngine::add(CALayer& layer, std::shared_ptr<CAAnimation> copy, const std::string& key,
                                     bool claimable) {
  // Without its own duration, the copy takes the innermost transaction's duration, or 0.25 s, so
  // its end can be scheduled.
  if (copy->duration() <= 0) {
    copy->setDuration(animationDuration());
  }
  // A positive beginTime is read as an absolute uptime; 0 or less means now. The copy then stores
  // the resolved start in seconds.
  const std::chrono::nanoseconds begin =
      copy->beginTime() > 0 ? nanosecondsFromTimeInterval(copy->beginTime()) : Clock::shared().uptime();
  copy->setBeginTime(secondsOf(begin));
  // An empty key never replaces anything. The old animation under the key ends unfinished, its
  // delegate told on the next turn.
  if (!key.empty()) {
    const auto old = std::find_if(layer.animations_.begin(), layer.animations_.end(),
                                  [&](const auto& each) { return each.key == key; });
    if (old != layer.animations_.end()) {
      remove(layer, old->token);
    }
  }
  // The token carries its slot in the low 24 bits, so find reaches the record by one index.
  Running& record = takeFreeSlot();
  const std::uint64_t token = record.token;
  copy->token_ = token;
  record.layer = sharedFrom(&layer);
  record.animation = copy;
  // An endless animation gets no timed item and ends only by removal.
  if (const auto active = copy->activeDuration()) {
    record.endItem =
        MainLoop::shared().post([this, token] { finish(token); }, begin + nanosecondsFromTimeInterval(*active),
                                "CAAnimation end", std::source_location::current());
  }
  layer.animations_.push_back({key, std::move(copy), begin, token});
  if (!open_.empty()) {
    // Innermost first, so that nested completions run before their outer ones.
    for (auto transaction = open_.rbegin(); transaction != open_.rend(); ++transaction) {
      (*transaction)->addedAny = true;
      // Each open transaction counts this animation among those it waits for.
      claim(record, *transaction);
    }
  } else if (claimable) {
    // An animation from a platform caller outside transactions is neither claimed nor queued.
    waitForClaim(record);
  }
  return token;
}

void CAAnimationEngine::remove(CALayer& layer, std::uint64_t token) {
  std::erase_if(layer.animations_, [&](const auto& each) { return each.token == token; });
  end(token, false, true);
}

void CAAnimationEngine::layerWentAway(std::uint64_t token) { end(token, false, true); }

CAAnimationEngine::Running* CAAnimationEngine::find(std::uint64_t token) {
  // Token (5 << 24) | 3 names slot 3, serial 5. A stale token on a reused slot differs in serial
  // and is not found. Free slots hold 0, which never matches.
  const std::size_t slot = token & slotMask;
  return token != 0 && slot < running_.size() && running_[slot].token == token ? &running_[slot] : nullptr;
}

CAAnimationEngine::Running& CAAnimationEngine::takeFreeSlot() {
  std::size_t slot = running_.size();
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    // Slots are capped at slotMask + 1 = 2^24 running at once.
    if (slot > slotMask) {
      fatalError("More animations at once than the animation engine can tell apart");
    }
    running_.emplace_back();
  }
  Running& record = running_[slot];
  // nextSerial_ starts at 1, so no token is 0.
  record.token = (nextSerial_++ << slotBits) | slot;
  return record;
}

void CAAnimationEngine::finish(std::uint64_t token) {
  Running* record = find(token);
  if (record == nullptr) {
    return;
  }
  // The timed item is the one running now, so end must not cancel it.
  record->endItem.reset();
  if (const auto layer = record->layer.lock()) {
    // An animation kept on completion stays in the layer's list, though the engine forgets it.
    std::erase_if(layer->animations_,
                  [&](const auto& each) { return each.token == token && each.animation->isRemovedOnCompletion(); });
  }
  // This already runs in its own timed item, so those waiting are told at once.
  end(token, true, false);
}

void CAAnimationEngine::end(std::uint64_t token, bool finished, bool later) {
  Running* found = find(token);
  if (found == nullptr) {
    return;
  }
  // The slot is free before anyone is told: what they do may add animations.
  Running record = std::exchange(*found, Running{});
  freeSlots_.push_back(token & slotMask);
  if (record.endItem) {
    MainLoop::shared().cancel(*record.endItem);
  }
  // Its queue entry stays and is skipped when reached; only the count drops.
  if (record.waitsForClaim) {
    --waitingForClaim_;
  }
  auto tell = [animation = std::move(record.animation), claimedBy = std::move(record.claimedBy),
               alsoClaimedBy = std::move(record.alsoClaimedBy), finished] {
    if (const auto& delegate = animation->delegate()) {
      delegate->animationDidStop(*animation, finished);
    }
    if (claimedBy) {
      claimedBy->animationEnded();
    }
    for (const auto& transaction : alsoClaimedBy) {
      transaction->animationEnded();
    }
  };
  // Removals pass later, so no callback runs inside the removing call.
  if (later) {
    MainLoop::shared().post(std::move(tell), "CAAnimation stop", std::source_location::current());
  } else {
    tell();
  }
}

void CAAnimationEngine::claim(Running& record, const std::shared_ptr<Transaction>& transaction) {
  // add walks from the innermost transaction outward, so the first claim is the innermost.
  if (record.claimedBy) {
    record.alsoClaimedBy.push_back(transaction);
  } else {
    record.claimedBy = transaction;
  }
  ++transaction->waitingFor;
}

void CAAnimationEngine::waitForClaim(Running& record) {
  record.waitsForClaim = true;
  ++waitingForClaim_;
  unclaimed_.push_back(record.token);
  // Entries of animations claimed or ended meanwhile would otherwise pile up
  // behind one that waits long.
  if (unclaimed_.size() > 2 * waitingForClaim_ + 64) {
    RingQueue<std::uint64_t> waiting;
    while (!unclaimed_.empty()) {
      if (const Running* each = find(unclaimed_.front()); each != nullptr && each->waitsForClaim) {
        waiting.push_back(each->token);
      }
      unclaimed_.pop_front();
    }
    unclaimed_.swap(waiting);
  }
}

CAAnimationEngine::Running* CAAnimationEngine::oldestWaitingForClaim() {
  while (!unclaimed_.empty()) {
    if (Running* oldest = find(unclaimed_.front()); oldest != nullptr && oldest->waitsForClaim) {
      return oldest;
    }
    unclaimed_.pop_front();
  }
  return nullptr;
}

void CAAnimationEngine::Transaction::animationEnded() {
  // The completion runs once, only after commit and when the last claimed animation ends.
  if (--waitingFor == 0 && committed && completion) {
    std::exchange(completion, nullptr)();
  }
}

// --- Transactions

void CAAnimationEngine::beginTransaction() {
  auto transaction = std::make_shared<Transaction>();
  // This is the lowest token any later add can get. Serials sit above the slot bits, so an earlier
  // token always compares lower.
  transaction->beginToken = nextSerial_ << slotBits;
  open_.push_back(std::move(transaction));
}

void CAAnimationEngine::commitTransaction() {
  if (open_.empty()) {
    return;
  }
  const std::shared_ptr<Transaction> transaction = open_.back();
  open_.pop_back();
  transaction->committed = true;
  if (!transaction->addedAny) {
    // Only a transaction that added nothing claims, and only one animation, added before it began.
    // oldestWaitingForClaim leaves it at the queue front.
    if (Running* oldest = oldestWaitingForClaim(); oldest != nullptr && oldest->token < transaction->beginToken) {
      unclaimed_.pop_front();
      oldest->waitsForClaim = false;
      --waitingForClaim_;
      claim(*oldest, transaction);
    }
  }
  // Even with nothing claimed, the completion runs on the next turn, not inside commit.
  if (transaction->waitingFor == 0 && transaction->completion) {
    MainLoop::shared().post(std::exchange(transaction->completion, nullptr), "CATransaction completion",
                            std::source_location::current());
  }
}

CAAnimationEngine::Transaction& CAAnimationEngine::currentTransaction() {
  if (open_.empty()) {
    beginTransaction();
    // Settings made outside any transaction open an implicit one, committed at the end of the
    // turn.
    open_.back()->implicit = true;
  }
  return *open_.back();
}

const CAAnimationEngine::Transaction* CAAnimationEngine::innermostWith(
    const std::function<bool(const Transaction&)>& has) const {
  for (auto transaction = open_.rbegin(); transaction != open_.rend(); ++transaction) {
    if (has(**transaction)) {
      return transaction->get();
    }
  }
  return nullptr;
}

void CAAnimationEngine::setCompletionBlock(std::function<void()> completion) {
  currentTransaction().completion = std::move(completion);
}

void CAAnimationEngine::setDisableActions(bool disable) { currentTransaction().disableActions = disable; }

bool CAAnimationEngine::disableActions() const {
  const Transaction* setter = innermostWith([](const Transaction& each) { return each.disableActions.has_value(); });
  // The innermost transaction that set a value wins; with none set, actions are enabled.
  return setter != nullptr && *setter->disableActions;
}

void CAAnimationEngine::setAnimationDuration(TimeInterval duration) {
  currentTransaction().animationDuration = duration;
}

TimeInterval CAAnimationEngine::animationDuration() const {
  const Transaction* setter = innermostWith([](const Transaction& each) { return each.animationDuration.has_value(); });
  return setter != nullptr ? *setter->animationDuration : defaultAnimationDuration;
}

}  // namespace platform
