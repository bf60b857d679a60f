#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/objc/NSObject.h"
#include "platform/quartzcore/animation/CAAnimation.h"
#include "platform/quartzcore/animation/CAAnimationValue.h"

namespace platform {

class CALayer;
class CGContext;

// The corners a layer rounds.
struct MORVIK_PLATFORM_EXPORT CACornerMask {
  unsigned rawValue = 0;

  static constexpr CACornerMask layerMinXMinYCorner() { return {1}; }
  static constexpr CACornerMask layerMaxXMinYCorner() { return {2}; }
  static constexpr CACornerMask layerMinXMaxYCorner() { return {4}; }
  static constexpr CACornerMask layerMaxXMaxYCorner() { return {8}; }
  static constexpr CACornerMask all() { return {15}; }

  constexpr bool contains(CACornerMask corners) const { return (rawValue & corners.rawValue) == corners.rawValue; }
  friend constexpr CACornerMask operator|(CACornerMask first, CACornerMask second) {
    return {first.rawValue | second.rawValue};
  }
  friend constexpr bool operator==(CACornerMask, CACornerMask) = default;
};

// The names of the corner curves a layer can use.
struct MORVIK_PLATFORM_EXPORT CALayerCornerCurve {
  static inline const std::string circular = "circular";
  static inline const std::string continuous = "continuous";
};

// Draws a layer's content for it: a view is its layer's delegate.
class MORVIK_PLATFORM_EXPORT CALayerDelegate {
public:
  virtual void drawLayer(const CALayer& layer, CGContext& context) = 0;

protected:
  ~CALayerDelegate() = default;
};

// A node of the layer tree that holds what is drawn: geometry (bounds with
// origin, position, anchor point, transform), look (opacity, background,
// corners, border, shadow, mask) and ordered sublayers. A layer holds its
// sublayers and mask strongly, its superlayer and delegate weakly. Main thread only.
//
// Its properties are the model: setting one takes effect at once (there are
// no implicit animations here, unlike the platform). Animations added with
// `add` change what is shown, the presentation, while they run; the model
// keeps its values. A layer leaving its superlayer (`removeFromSuperlayer`,
// or the superlayer going away while something else holds the layer)
// loses the animations of its whole subtree, each ending unfinished.
// Layer kinds with properties of their own copy them in their copy
// constructor and answer `presentationCopy` with their own kind.
class MORVIK_PLATFORM_EXPORT CALayer : public NSObject {
public:
  CALayer() = default;
  // The platform's init(layer:): a layer with the same properties, outside
  // any tree (it keeps the superlayer for coordinate conversion), with no
  // sublayers and no animations.
  CALayer(const CALayer& layer);
  ~CALayer() override;

  // Geometry. `frame` is derived: the bounds placed around `position` by the
  // anchor point and transformed; setting it sets the bounds size and position.
  const CGRect& bounds() const { return bounds_; }
  void setBounds(const CGRect& bounds) { bounds_ = bounds; }
  CGPoint position() const { return position_; }
  void setPosition(CGPoint position) { position_ = position; }
  CGPoint anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(CGPoint anchorPoint) { anchorPoint_ = anchorPoint; }
  const CGAffineTransform& affineTransform() const { return transform_; }
  void setAffineTransform(const CGAffineTransform& transform) { transform_ = transform; }
  CGRect frame() const;
  void setFrame(const CGRect& frame);
  // Maps a point of this layer's bounds space into its superlayer's, and back.
  CGPoint convertToSuperlayer(CGPoint point) const;
  CGPoint convertFromSuperlayer(CGPoint point) const;
  // A rectangle of the superlayer's space as the bounding box of its corners here.
  CGRect convertFromSuperlayer(const CGRect& rect) const;
  // Points and rectangles between the spaces of two layers (nil: the space
  // that holds the receiver's topmost ancestor). Rectangles give the bounding
  // box of their converted corners.
  CGPoint convertTo(CGPoint point, const CALayer* to) const;
  CGPoint convertFrom(CGPoint point, const CALayer* from) const;
  CGRect convertTo(const CGRect& rect, const CALayer* to) const;
  CGRect convertFrom(const CGRect& rect, const CALayer* from) const;

  // Tree. A layer already in a tree leaves its old place first; adding a
  // layer into itself or below itself is refused.
  const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
  std::shared_ptr<CALayer> superlayer() const { return superlayer_.lock(); }
  void addSublayer(std::shared_ptr<CALayer> layer);
  // Indices past the end (4294967295 among them) put the layer on top.
  void insertSublayer(std::shared_ptr<CALayer> layer, std::uint32_t index);
  // Just below `sibling`; on top when `sibling` is not a sublayer.
  void insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer& sibling);
  void removeFromSuperlayer();
  bool isDescendant(const CALayer& of) const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::shared_ptr<CALayerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CALayerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Look.
  float opacity() const { return opacity_; }
  void setOpacity(float opacity) { opacity_ = opacity; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  const CGColorRef& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(CGColorRef color) { backgroundColor_ = std::move(color); }
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }
  CACornerMask maskedCorners() const { return maskedCorners_; }
  void setMaskedCorners(CACornerMask corners) { maskedCorners_ = corners; }
  const std::string& cornerCurve() const { return cornerCurve_; }
  void setCornerCurve(std::string curve) { cornerCurve_ = std::move(curve); }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width) { borderWidth_ = width; }
  const CGColorRef& borderColor() const { return borderColor_; }
  void setBorderColor(CGColorRef color) { borderColor_ = std::move(color); }
  const CGColorRef& shadowColor() const { return shadowColor_; }
  void setShadowColor(CGColorRef color) { shadowColor_ = std::move(color); }
  float shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
  CGSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
  CGFloat shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(CGFloat radius) { shadowRadius_ = radius; }
  const std::optional<CGPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<CGPath> path) { shadowPath_ = std::move(path); }
  // A layer whose alpha masks this layer's drawing, in this layer's space.
  const std::shared_ptr<CALayer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<CALayer> mask) { mask_ = std::move(mask); }

  // --- Animations
  // Adds a copy of `animation` under `key` (empty: no key), replacing the
  // animation under the same key, which ends unfinished. A copy without a
  // begin time begins now; without a duration it takes the current
  // transaction's.
  void add(const std::shared_ptr<CAAnimation>& animation, const std::string& key);
  // The same for an animation handed over: one that nobody else holds is
  // added itself, as nobody could tell it from its copy.
  void add(std::shared_ptr<CAAnimation>&& animation, const std::string& key);
  // Ends the animation under `key`, unfinished; nothing without one.
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  // The layer's copy under `key`, or nil.
  std::shared_ptr<const CAAnimation> animation(const std::string& key) const;
  // The keys of the animations, in the order they were added.
  std::vector<std::string> animationKeys() const;
  bool hasAnimations() const { return !animations_.empty(); }
  // A copy of the layer (see the copy constructor) showing the values of
  // its running animations now: what is on the screen.
  std::shared_ptr<CALayer> presentation() const;

  // --- Key paths: the animatable properties by name. "position" (point),
  // "position.x", "position.y", "bounds" (rectangle), "bounds.origin",
  // "bounds.size", "bounds.size.width", "bounds.size.height", "anchorPoint",
  // "opacity", "transform" (affine), "backgroundColor", "borderColor",
  // "shadowColor" (colours), "cornerRadius", "borderWidth", "shadowOpacity",
  // "shadowRadius", "shadowOffset" (size); layer kinds add their own.
  // Nullopt, and false, for an unknown path or a value of another kind.
  virtual std::optional<CAAnimationValue> valueForKeyPath(const std::string& keyPath) const;
  virtual bool setValueForKeyPath(const std::string& keyPath, const CAAnimationValue& value);

  // The outline of the bounds with the masked corners rounded by `cornerRadius`.
  CGPath boundsOutline() const;

  // Draws the layer and its sublayers into `context`, in the layer's
  // superlayer space (CALayer.render(in:)).
  void render(CGContext& context) const;
  // The same with `context` already in the layer's bounds space: the
  // layer's own position and transform are left out.
  void renderInBoundsSpace(CGContext& context) const;
  // Draws the layer's own content, in its bounds space; the default asks the
  // delegate. Layer kinds with content of their own (gradients, shapes) override it.
  virtual void drawInContext(CGContext& context) const;

protected:
  // The platform's default for border, shadow and shape fill colours.
  static CGColorRef opaqueBlack();
  // A copy of this layer of its own kind, made with the copy constructor.
  virtual std::shared_ptr<CALayer> presentationCopy() const;

private:
  friend class CAAnimationEngine;

  // An animation as the layer holds it.
  struct AttachedAnimation {
    std::string key;
    std::shared_ptr<CAAnimation> animation;
    std::chrono::nanoseconds begin;
    // The animation's, kept here: finding it by token reads no animation.
    std::uint64_t token = 0;
  };

  // Whether `layer` is this layer or lies below it.
  bool holdsInSubtree(const CALayer& layer) const;
  void attachSublayer(std::shared_ptr<CALayer> layer, std::size_t position);
  void detachFromSuperlayer();
  void removeAnimationsInSubtree();
  // Draws with the values of `shown` (this layer or its presentation) and
  // this layer's sublayers.
  void renderShown(const CALayer& shown, CGContext& context) const;
  void renderContents(const CALayer& shown, CGContext& context) const;

  CGRect bounds_;
  CGPoint position_;
  CGPoint anchorPoint_{0.5, 0.5};
  CGAffineTransform transform_;
  std::vector<std::shared_ptr<CALayer>> sublayers_;
  std::weak_ptr<CALayer> superlayer_;
  std::string name_;
  std::weak_ptr<CALayerDelegate> delegate_;
  float opacity_ = 1;
  bool hidden_ = false;
  CGColorRef backgroundColor_;
  CGFloat cornerRadius_ = 0;
  CACornerMask maskedCorners_ = CACornerMask::all();
  std::string cornerCurve_ = CALayerCornerCurve::circular;
  bool masksToBounds_ = false;
  CGFloat borderWidth_ = 0;
  CGColorRef borderColor_ = opaqueBlack();
  CGColorRef shadowColor_ = opaqueBlack();
  float shadowOpacity_ = 0;
  CGSize shadowOffset_{0, -3};
  CGFloat shadowRadius_ = 3;
  std::optional<CGPath> shadowPath_;
  std::shared_ptr<CALayer> mask_;
  std::vector<AttachedAnimation> animations_;
};

}  // namespace platform
