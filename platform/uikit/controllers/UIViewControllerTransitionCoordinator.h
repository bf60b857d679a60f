#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace platform {

// What the blocks of a coordinator learn about the transition they join.
class MORVIK_PLATFORM_EXPORT UIViewControllerTransitionCoordinatorContext {
public:
  virtual ~UIViewControllerTransitionCoordinatorContext() = default;

  virtual bool isAnimated() const = 0;
  virtual bool isInteractive() const = 0;
  virtual bool isCancelled() const = 0;
  virtual TimeInterval transitionDuration() const = 0;
  virtual UIModalPresentationStyle presentationStyle() const = 0;
  virtual std::shared_ptr<UIView> containerView() const = 0;
  virtual std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey key) const = 0;
  virtual std::shared_ptr<UIView> view(UITransitionContextViewKey key) const = 0;
};

// Lets code join a running transition (a presentation, a dismissal, a
// window's size or trait change): alongside blocks animate with it (on the
// transition's interruptible animator when it has one, else over its
// duration, else at once) and completion blocks run after it ended, in the
// order given. Blocks queued before the transition's animations start wait
// for them; those queued later run at once. The transition that made the
// coordinator drives it. Main thread only.
class MORVIK_PLATFORM_EXPORT UIViewControllerTransitionCoordinator : public NSObject {
public:
  using Block = std::function<void(const UIViewControllerTransitionCoordinatorContext& context)>;

  explicit UIViewControllerTransitionCoordinator(
      std::shared_ptr<const UIViewControllerTransitionCoordinatorContext> context)
      : context_(std::move(context)) {}

  // False, queueing nothing, once the transition has ended.
  bool animateAlongsideTransition(Block animation, Block completion);

  const UIViewControllerTransitionCoordinatorContext& context() const { return *context_; }

  // --- The driving transition's side.
  // Its animations start: queued alongside blocks run inside `run`, which
  // animates what a block changes with the transition (nil: at once).
  void startAnimations(std::function<void(const std::function<void()>& block)> run);
  // It ended: alongside blocks that never started run at once, then the completions.
  void finish();

private:
  void runAlongside(const Block& animation);

  std::shared_ptr<const UIViewControllerTransitionCoordinatorContext> context_;
  std::vector<Block> pendingAnimations_;
  std::vector<Block> completions_;
  std::function<void(const std::function<void()>& block)> run_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace platform
