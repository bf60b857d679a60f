#include "skeleton/layers/LayerTransactions.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/quartzcore/animation/CAMediaTimingFunction.h"
#include "platform/quartzcore/animation/CATransaction.h"

namespace morvik {

using platform::CATransaction;
using platform::DispatchQueue;

void LayerTransactions::addAnimation(platform::CALayer& layer, std::shared_ptr<platform::CAAnimation> animation,
                                     const std::string& key, std::function<void()> completion) {
  const auto& main = DispatchQueue::main();
  // Begun and given its completion in one item: nothing of this call can
  // come between the two.
  main->async([completion = std::move(completion)]() mutable {
    CATransaction::begin();
    CATransaction::setCompletionBlock(std::move(completion));
  });
  // Committed in an item of its own, after what taking the key's old
  // animation off posts.
  layer.add(std::move(animation), key);
  main->async([] { CATransaction::commit(); });
}

void LayerTransactions::setOpacity(platform::CALayer& layer, int from, int to, platform::TimeInterval duration,
                                   std::function<void()> completion) {
  auto fade = platform::make<platform::CABasicAnimation>("opacity");
  fade->setFromValue(static_cast<platform::CGFloat>(from));
  fade->setToValue(static_cast<platform::CGFloat>(to));
  fade->setDuration(duration);
  fade->setTimingFunction(platform::CAMediaTimingFunction::named(platform::CAMediaTimingFunctionName::easeInEaseOut));
  addAnimation(layer, std::move(fade), opacityAnimationKey, std::move(completion));
}

}  // namespace morvik
