#include "platform/quartzcore/CALayer.h"

#include <algorithm>

#include "platform/quartzcore/animation/CAAnimationEngine.h"

namespace platform {
namespace {

// The route between two layer spaces: up through `up` (each layer's space into
// its superlayer's), then down through `down` (each superlayer's space into the layer's).
struct ConversionRoute {
  std::vector<const CALayer*> up;
  std::vector<const CALayer*> down;

  CGPoint apply(CGPoint point) const {
    for (const CALayer* layer : up) {
      point = layer->convertToSuperlayer(point);
    }
    for (auto layer = down.rbegin(); layer != down.rend(); ++layer) {
      point = (*layer)->convertFromSuperlayer(point);
    }
    return point;
  }

  CGRect apply(const CGRect& rect) const {
    return boundingBoxOfMappedCorners(rect, [this](CGPoint point) { return apply(point); });
  }
};

std::vector<const CALayer*> ancestry(const CALayer& layer) {
  std::vector<const CALayer*> chain{&layer};
  for (auto parent = layer.superlayer(); parent; parent = parent->superlayer()) {
    chain.push_back(parent.get());
  }
  return chain;
}

// From the space of `from` to the space of `to`. Without a target the route
// ends in the topmost ancestor's space; between separate trees it passes
// through the spaces that hold the two roots, taken to be the same.
ConversionRoute routeBetween(const CALayer& from, const CALayer* to) {
  const std::vector<const CALayer*> fromChain = ancestry(from);
  if (to == nullptr) {
    return {{fromChain.begin(), fromChain.end() - 1}, {}};
  }
  const std::vector<const CALayer*> toChain = ancestry(*to);
  for (std::size_t toIndex = 0; toIndex < toChain.size(); ++toIndex) {
    const auto common = std::find(fromChain.begin(), fromChain.end(), toChain[toIndex]);
    if (common != fromChain.end()) {
      return {{fromChain.begin(), common}, {toChain.begin(), toChain.begin() + static_cast<std::ptrdiff_t>(toIndex)}};
    }
  }
  return {fromChain, toChain};
}

}  // namespace

CALayer::CALayer(const CALayer& layer)
    : NSObject(),
      bounds_(layer.bounds_),
      position_(layer.position_),
      anchorPoint_(layer.anchorPoint_),
      transform_(layer.transform_),
      superlayer_(layer.superlayer_),
      name_(layer.name_),
      delegate_(layer.delegate_),
      opacity_(layer.opacity_),
      hidden_(layer.hidden_),
      backgroundColor_(layer.backgroundColor_),
      cornerRadius_(layer.cornerRadius_),
      maskedCorners_(layer.maskedCorners_),
      cornerCurve_(layer.cornerCurve_),
      masksToBounds_(layer.masksToBounds_),
      borderWidth_(layer.borderWidth_),
      borderColor_(layer.borderColor_),
      shadowColor_(layer.shadowColor_),
      shadowOpacity_(layer.shadowOpacity_),
      shadowOffset_(layer.shadowOffset_),
      shadowRadius_(layer.shadowRadius_),
      shadowPath_(layer.shadowPath_),
      mask_(layer.mask_) {}

CALayer::~CALayer() {
  for (const auto& attached : animations_) {
    CAAnimationEngine::shared().layerWentAway(attached.token);
  }
  // A sublayer held elsewhere leaves the tree with this layer: its
  // animations end as if it had been removed, so none of them (nor a
  // completion waiting for them) keeps it alive. Those held only here go
  // with this layer and end their own.
  for (const auto& sublayer : sublayers_) {
    if (sublayer.use_count() > 1) {
      sublayer->removeAnimationsInSubtree();
    }
  }
}

std::shared_ptr<CALayer> CALayer::presentationCopy() const { return make<CALayer>(*this); }

CGColorRef CALayer::opaqueBlack() {
  static const CGColorRef black =
      std::make_shared<const CGColor>(CGColorSpace::extendedGray, std::vector<CGFloat>{0, 1});
  return black;
}

CGRect CALayer::frame() const {
  const CGRect local{-anchorPoint_.x * bounds_.size.width, -anchorPoint_.y * bounds_.size.height, bounds_.size.width,
                     bounds_.size.height};
  return transform_.apply(local).offsetBy(position_.x, position_.y);
}

void CALayer::setFrame(const CGRect& frame) {
  const CGRect rect = frame.standardized();
  bounds_.size = rect.size;
  position_ = {rect.origin.x + anchorPoint_.x * rect.size.width, rect.origin.y + anchorPoint_.y * rect.size.height};
}

CGPoint CALayer::convertToSuperlayer(CGPoint point) const {
  const CGPoint fromAnchor{point.x - bounds_.origin.x - anchorPoint_.x * bounds_.size.width,
                           point.y - bounds_.origin.y - anchorPoint_.y * bounds_.size.height};
  const CGPoint turned = transform_.apply(fromAnchor);
  return {turned.x + position_.x, turned.y + position_.y};
}

CGPoint CALayer::convertFromSuperlayer(CGPoint point) const {
  const CGPoint relative{point.x - position_.x, point.y - position_.y};
  const CGPoint fromAnchor = transform_.isIdentity() ? relative : transform_.inverted().apply(relative);
  return {fromAnchor.x + bounds_.origin.x + anchorPoint_.x * bounds_.size.width,
          fromAnchor.y + bounds_.origin.y + anchorPoint_.y * bounds_.size.height};
}

CGRect CALayer::convertFromSuperlayer(const CGRect& rect) const {
  if (transform_.isIdentity() && !rect.isNull()) {
    const CGPoint origin = convertFromSuperlayer(CGPoint{0, 0});
    return rect.standardized().offsetBy(origin.x, origin.y);
  }
  return boundingBoxOfMappedCorners(rect, [this](CGPoint point) { return convertFromSuperlayer(point); });
}

CGPoint CALayer::convertTo(CGPoint point, const CALayer* to) const { return routeBetween(*this, to).apply(point); }

CGPoint CALayer::convertFrom(CGPoint point, const CALayer* from) const {
  return routeBetween(from != nullptr ? *from : *ancestry(*this).back(), this).apply(point);
}

CGRect CALayer::convertTo(const CGRect& rect, const CALayer* to) const { return routeBetween(*this, to).apply(rect); }

CGRect CALayer::convertFrom(const CGRect& rect, const CALayer* from) const {
  return routeBetween(from != nullptr ? *from : *ancestry(*this).back(), this).apply(rect);
}

bool CALayer::isDescendant(const CALayer& of) const {
  for (const CALayer* layer = this; layer != nullptr; layer = layer->superlayer_.lock().get()) {
    if (layer == &of) {
      return true;
    }
  }
  return false;
}

bool CALayer::holdsInSubtree(const CALayer& layer) const {
  // Searched downwards, not up from `layer`: a new layer has no sublayers,
  // so adding one under a deep tree costs nothing more than adding it high.
  if (sublayers_.empty()) {
    // Most layers added are such leaves: no list to search with.
    return this == &layer;
  }
  std::vector<const CALayer*> pending{this};
  while (!pending.empty()) {
    const CALayer* each = pending.back();
    pending.pop_back();
    if (each == &layer) {
      return true;
    }
    for (const auto& sublayer : each->sublayers_) {
      pending.push_back(sublayer.get());
    }
  }
  return false;
}

void CALayer::addSublayer(std::shared_ptr<CALayer> layer) { insertSublayer(std::move(layer), UINT32_MAX); }

void CALayer::insertSublayer(std::shared_ptr<CALayer> layer, std::uint32_t index) {
  if (!layer || layer->holdsInSubtree(*this)) {
    return;
  }
  layer->detachFromSuperlayer();
  attachSublayer(std::move(layer), std::min<std::size_t>(index, sublayers_.size()));
}

void CALayer::insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer& sibling) {
  if (!layer || layer.get() == &sibling) {
    return;
  }
  const auto placeOf = [&] {
    return std::find_if(sublayers_.begin(), sublayers_.end(), [&](const auto& each) { return each.get() == &sibling; });
  };
  if (layer->holdsInSubtree(*this) || placeOf() == sublayers_.end()) {
    addSublayer(std::move(layer));
    return;
  }
  layer->detachFromSuperlayer();
  attachSublayer(std::move(layer), static_cast<std::size_t>(placeOf() - sublayers_.begin()));
}

void CALayer::attachSublayer(std::shared_ptr<CALayer> layer, std::size_t position) {
  layer->superlayer_ = sharedFrom(this);
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(position), std::move(layer));
}

void CALayer::removeFromSuperlayer() {
  const auto self = sharedFrom(this);
  detachFromSuperlayer();
  removeAnimationsInSubtree();
}

void CALayer::removeAnimationsInSubtree() {
  removeAllAnimations();
  for (const auto& sublayer : sublayers_) {
    sublayer->removeAnimationsInSubtree();
  }
}

void CALayer::detachFromSuperlayer() {
  // The superlayer may hold the last reference to this layer.
  const auto self = sharedFrom(this);
  const auto parent = superlayer_.lock();
  superlayer_.reset();
  if (parent) {
    std::erase_if(parent->sublayers_, [this](const auto& each) { return each.get() == this; });
  }
}

}  // namespace platform
