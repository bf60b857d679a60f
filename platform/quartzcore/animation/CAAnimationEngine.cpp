#include "platform/quartzcore/animation/CAAnimationEngine.h"

#include <algorithm>
#include <chrono>
#include <source_location>

#include "platform/foundation/Clock.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimation.h"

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
          commitTransaction();
        }
      })) {}

std::uint64_t CAAnimationEngine::add(CALayer& layer, std::shared_ptr<CAAnimation> copy, const std::string& key,
                                     bool claimable) {
  const std::uint64_t token = nextToken_++;
  copy->token_ = token;
  if (copy->duration() <= 0) {
    copy->setDuration(animationDuration());
  }
  const std::chrono::nanoseconds begin =
      copy->beginTime() > 0 ? nanosecondsFromTimeInterval(copy->beginTime()) : Clock::shared().uptime();
  copy->setBeginTime(secondsOf(begin));
  if (!key.empty()) {
    const auto old = std::find_if(layer.animations_.begin(), layer.animations_.end(),
                                  [&](const auto& each) { return each.key == key; });
    if (old != layer.animations_.end()) {
      remove(layer, old->token);
    }
  }
  Running record{sharedFrom(&layer), std::nullopt, copy, {}};
  if (const auto active = copy->activeDuration()) {
    record.endItem =
        MainLoop::shared().post([this, token] { finish(token); }, begin + nanosecondsFromTimeInterval(*active),
                                "CAAnimation end", std::source_location::current());
  }
  layer.animations_.push_back({key, std::move(copy), begin, token});
  running_.emplace(token, std::move(record));
  if (!open_.empty()) {
    // Innermost first, so that nested completions run before their outer ones.
    for (auto transaction = open_.rbegin(); transaction != open_.rend(); ++transaction) {
      (*transaction)->addedAny = true;
      claim(token, *transaction);
    }
  } else if (claimable) {
    unclaimed_.insert(unclaimed_.end(), token);
  }
  return token;
}

void CAAnimationEngine::remove(CALayer& layer, std::uint64_t token) {
  std::erase_if(layer.animations_, [&](const auto& each) { return each.token == token; });
  end(token, false, true);
}

void CAAnimationEngine::layerWentAway(std::uint64_t token) { end(token, false, true); }

void CAAnimationEngine::finish(std::uint64_t token) {
  const auto found = running_.find(token);
  if (found == running_.end()) {
    return;
  }
  found->second.endItem.reset();
  if (const auto layer = found->second.layer.lock()) {
    std::erase_if(layer->animations_,
                  [&](const auto& each) { return each.token == token && each.animation->isRemovedOnCompletion(); });
  }
  end(token, true, false);
}

void CAAnimationEngine::end(std::uint64_t token, bool finished, bool later) {
  const auto found = running_.find(token);
  if (found == running_.end()) {
    return;
  }
  Running record = std::move(found->second);
  running_.erase(found);
  if (record.endItem) {
    MainLoop::shared().cancel(*record.endItem);
  }
  unclaimed_.erase(token);
  auto tell = [animation = std::move(record.animation), claimedBy = std::move(record.claimedBy), finished] {
    if (const auto& delegate = animation->delegate()) {
      delegate->animationDidStop(*animation, finished);
    }
    for (const auto& transaction : claimedBy) {
      transaction->animationEnded();
    }
  };
  if (later) {
    MainLoop::shared().post(std::move(tell), "CAAnimation stop", std::source_location::current());
  } else {
    tell();
  }
}

void CAAnimationEngine::claim(std::uint64_t token, const std::shared_ptr<Transaction>& transaction) {
  running_.at(token).claimedBy.push_back(transaction);
  ++transaction->waitingFor;
}

void CAAnimationEngine::Transaction::animationEnded() {
  if (--waitingFor == 0 && committed && completion) {
    std::exchange(completion, nullptr)();
  }
}

// --- Transactions

void CAAnimationEngine::beginTransaction() {
  auto transaction = std::make_shared<Transaction>();
  transaction->beginToken = nextToken_;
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
    if (!unclaimed_.empty() && *unclaimed_.begin() < transaction->beginToken) {
      const std::uint64_t oldest = *unclaimed_.begin();
      unclaimed_.erase(unclaimed_.begin());
      claim(oldest, transaction);
    }
  }
  if (transaction->waitingFor == 0 && transaction->completion) {
    MainLoop::shared().post(std::exchange(transaction->completion, nullptr), "CATransaction completion",
                            std::source_location::current());
  }
}

CAAnimationEngine::Transaction& CAAnimationEngine::currentTransaction() {
  if (open_.empty()) {
    beginTransaction();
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
