// The animation side of CALayer: the animations it holds and the
// presentation they give.
#include <algorithm>

#include "platform/foundation/Clock.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimationEngine.h"

namespace platform {

// Copies the animation, so later changes the caller makes to its own object do not reach the
// running one. A null animation is ignored.
void CALayer::add(const std::shared_ptr<CAAnimation>& animation, const std::string& key) {
  if (animation) {
    CAAnimationEngine::shared().add(*this, animation->copy(), key, true);
  }
}

void CALayer::add(std::shared_ptr<CAAnimation>&& animation, const std::string& key) {
  if (!animation) {
    return;
  }
  // Someone else still holds it and could change it, so it takes the copying path.
  if (animation.use_count() > 1) {
    add(animation, key);
    return;
  }
  CAAnimationEngine::shared().add(*this, std::move(animation), key, true);
}

void CALayer::removeAnimation(const std::string& key) {
  const auto found =
      std::find_if(animations_.begin(), animations_.end(), [&](const auto& each) { return each.key == key; });
  // The empty-key test keeps keyless animations, which are stored with an empty key, out of reach.
  // Only the first entry with the key is removed.
  if (!key.empty() && found != animations_.end()) {
    CAAnimationEngine::shared().remove(*this, found->token);
  }
}

void CALayer::removeAllAnimations() {
  // Reads the front afresh on each pass. The loop ends only when engine removal has emptied
  // animations_.
  while (!animations_.empty()) {
    CAAnimationEngine::shared().remove(*this, animations_.front().token);
  }
}

std::shared_ptr<const CAAnimation> CALayer::animation(const std::string& key) const {
  for (const auto& attached : animations_) {
    if (!key.empty() && attached.key == key) {
      return attached.animation;
    }
  }
  return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& attached : animations_) {
    if (!attached.key.empty()) {
      keys.push_back(attached.key);
    }
  }
  return keys;
}

std::shared_ptr<CALayer> CALayer::presentation() const {
  auto shown = presentationCopy();
  const std::chrono::nanoseconds now = Clock::shared().uptime();
  // Each animation gets the seconds since its own begin: begun at uptime 1.00 s and read at 1.25
  // s, it gets 0.25. They apply in the order they were added.
  for (const auto& attached : animations_) {
    attached.animation->apply(std::chrono::duration<TimeInterval>(now - attached.begin).count(), *shown, *this);
  }
  return shown;
}

}  // namespace platform
