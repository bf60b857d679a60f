#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Date.h"

namespace platform {

class CAAnimation;
class CALayer;

// The one animation engine: every animation a layer holds is recorded here
// from the moment it is added until it ends, and the transactions that wait
// for it are told when it does.
//
// An animation ends finished when its active time runs out (a timed item on
// the main loop at begin + active duration), and unfinished when it is
// removed first (by a call, by a newer animation under its key, by its layer
// leaving the tree or going away); an endless one only ends by removal.
// Its delegate and the transactions waiting for it are never told inside the
// call that ended it: a removal tells them on the next turn.
//
// Transactions (`CATransaction`) claim the animations added while they are
// open; one that added none claims the oldest unclaimed animation added
// before it began (animations added with `CALayer::add` outside any
// transaction wait there to be claimed). A committed transaction completes
// when all it claims have ended, or on the next turn when it claims nothing.
// Main thread only; a process-wide object never destroyed.
class CAAnimationEngine {
public:
  static CAAnimationEngine& shared();

  // Attaches `copy` to `layer` under `key`, replacing what the key held;
  // stamps it with a new token and returns the token. A `claimable`
  // animation added outside transactions waits to be claimed by a later one
  // (the layer's public add); the platform's own (views, property
  // animators) are not claimable.
  std::uint64_t add(CALayer& layer, std::shared_ptr<CAAnimation> copy, const std::string& key, bool claimable);
  // Detaches the animation and ends it unfinished; nothing for an unknown token.
  void remove(CALayer& layer, std::uint64_t token);
  // The layer is being destroyed: its animation ends unfinished.
  void layerWentAway(std::uint64_t token);
  // Whether the animation has not ended yet.
  bool isRunning(std::uint64_t token) const { return running_.contains(token); }

  // --- Transactions, for CATransaction.
  void beginTransaction();
  void commitTransaction();
  void setCompletionBlock(std::function<void()> completion);
  void setDisableActions(bool disable);
  bool disableActions() const;
  void setAnimationDuration(TimeInterval duration);
  TimeInterval animationDuration() const;

private:
  struct Transaction {
    std::uint64_t beginToken = 0;
    bool implicit = false;
    bool addedAny = false;
    bool committed = false;
    int waitingFor = 0;
    std::function<void()> completion;
    std::optional<bool> disableActions;
    std::optional<TimeInterval> animationDuration;

    void animationEnded();
  };

  struct Running {
    std::weak_ptr<CALayer> layer;
    std::optional<MainLoop::ItemKey> endItem;
    std::shared_ptr<CAAnimation> animation;
    std::vector<std::shared_ptr<Transaction>> claimedBy;
  };

  CAAnimationEngine();

  void finish(std::uint64_t token);
  // Forgets the animation and tells those waiting: at once, or on the next turn.
  void end(std::uint64_t token, bool finished, bool later);
  void claim(std::uint64_t token, const std::shared_ptr<Transaction>& transaction);
  // The innermost open transaction, made implicit (committed at the end of
  // the turn) when none is open.
  Transaction& currentTransaction();
  const Transaction* innermostWith(const std::function<bool(const Transaction&)>& has) const;

  std::uint64_t nextToken_ = 1;
  std::unordered_map<std::uint64_t, Running> running_;
  // In the order added (tokens grow): the first is the oldest. Ordered, so
  // that ending one of many costs no scan.
  std::set<std::uint64_t> unclaimed_;
  std::vector<std::shared_ptr<Transaction>> open_;
  MainLoop::Observation endOfTurn_;
};

}  // namespace platform
