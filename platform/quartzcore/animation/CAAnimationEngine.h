#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/dispatch/RingQueue.h"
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

  // A running animation, in the slot of `running_` its token names. Slots
  // are reused, so adding and ending animations allocates no record.
  struct Running {
    // 0 while the slot is free.
    std::uint64_t token = 0;
    std::weak_ptr<CALayer> layer;
    std::optional<MainLoop::ItemKey> endItem;
    std::shared_ptr<CAAnimation> animation;
    // The innermost transaction that claimed it, then those around it: most
    // animations have one, which needs no list.
    std::shared_ptr<Transaction> claimedBy;
    std::vector<std::shared_ptr<Transaction>> alsoClaimedBy;
    // Added outside transactions and not claimed yet.
    bool waitsForClaim = false;
  };

  // A token is the animation's serial number (which grows) above its slot.
  static constexpr int slotBits = 24;
  static constexpr std::uint64_t slotMask = (std::uint64_t{1} << slotBits) - 1;

  CAAnimationEngine();

  // The animation's record; null once it has ended.
  Running* find(std::uint64_t token);
  Running& takeFreeSlot();
  void finish(std::uint64_t token);
  // Forgets the animation and tells those waiting: at once, or on the next turn.
  void end(std::uint64_t token, bool finished, bool later);
  void claim(Running& record, const std::shared_ptr<Transaction>& transaction);
  // Queues an animation added outside transactions for a later one to claim.
  void waitForClaim(Running& record);
  // The oldest animation still waiting to be claimed; null when none.
  Running* oldestWaitingForClaim();
  // The innermost open transaction, made implicit (committed at the end of
  // the turn) when none is open.
  Transaction& currentTransaction();
  const Transaction* innermostWith(const std::function<bool(const Transaction&)>& has) const;

  std::uint64_t nextSerial_ = 1;
  std::vector<Running> running_;
  std::vector<std::size_t> freeSlots_;
  // Tokens of animations waiting to be claimed, in the order added; an entry
  // whose animation was claimed or ended meanwhile is skipped when reached,
  // and the queue is rebuilt when such entries outnumber the waiting ones.
  RingQueue<std::uint64_t> unclaimed_;
  std::size_t waitingForClaim_ = 0;
  std::vector<std::shared_ptr<Transaction>> open_;
  MainLoop::Observation endOfTurn_;
};

}  // namespace platform
