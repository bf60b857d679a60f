#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace platform {

class NSLayoutDimension;

// One attribute of an item (a view or layout guide, held weakly), scaled.
struct MORVIK_PLATFORM_EXPORT NSLayoutAnchorTerm {
  std::weak_ptr<NSObject> item;
  NSLayoutAttribute attribute;
  CGFloat coefficient = 1;
};

// A quantity of the layout that constraints relate: an edge, centre or
// dimension of a view or guide, or the distance between two edges
// (anchorWithOffsetToAnchor:). The typed subclasses only relate anchors of
// the same kind. Anchors are plain descriptions, made afresh on each
// request; they hold their items weakly. Main thread only.
class MORVIK_PLATFORM_EXPORT NSLayoutAnchor : public NSObject {
public:
  explicit NSLayoutAnchor(std::vector<NSLayoutAnchorTerm> terms) : terms_(std::move(terms)) {}

  const std::vector<NSLayoutAnchorTerm>& terms() const { return terms_; }
  // The first term's item, and its attribute when the anchor has one term.
  std::shared_ptr<NSObject> item() const;
  NSLayoutAttribute attribute() const;
  // "UIView:0x….top", or "(UIView:0x….bottom - UIView:0x….top)" for an offset.
  std::string description() const override;

protected:
  std::shared_ptr<NSLayoutConstraint> constraintTo(NSLayoutRelation relation,
                                                   const std::shared_ptr<NSLayoutAnchor>& other, CGFloat multiplier,
                                                   CGFloat constant) const;
  // The distance from this anchor to `other` (other minus this).
  std::vector<NSLayoutAnchorTerm> offsetTerms(const NSLayoutAnchor& other) const;

private:
  std::vector<NSLayoutAnchorTerm> terms_;
};

// The relations an edge or centre anchor offers, against anchors of its own axis.
template <typename Anchor>
class MORVIK_PLATFORM_EXPORT NSLayoutPositionAnchor : public NSLayoutAnchor {
public:
  using NSLayoutAnchor::NSLayoutAnchor;

  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const std::shared_ptr<Anchor>& anchor,
                                                              CGFloat constant = 0) const {
    return constraintTo(NSLayoutRelation::equal, anchor, 1, constant);
  }
  std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchor(const std::shared_ptr<Anchor>& anchor,
                                                                        CGFloat constant = 0) const {
    return constraintTo(NSLayoutRelation::lessThanOrEqual, anchor, 1, constant);
  }
  std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchor(const std::shared_ptr<Anchor>& anchor,
                                                                           CGFloat constant = 0) const {
    return constraintTo(NSLayoutRelation::greaterThanOrEqual, anchor, 1, constant);
  }
  // The distance from this anchor to `anchor`, positive when `anchor` lies
  // further right or down.
  std::shared_ptr<NSLayoutDimension> anchorWithOffsetToAnchor(const std::shared_ptr<Anchor>& anchor) const;
};

class MORVIK_PLATFORM_EXPORT NSLayoutXAxisAnchor : public NSLayoutPositionAnchor<NSLayoutXAxisAnchor> {
public:
  using NSLayoutPositionAnchor::NSLayoutPositionAnchor;
};

class MORVIK_PLATFORM_EXPORT NSLayoutYAxisAnchor : public NSLayoutPositionAnchor<NSLayoutYAxisAnchor> {
public:
  using NSLayoutPositionAnchor::NSLayoutPositionAnchor;
};

// A width, a height or a distance. Relates to other dimensions with a
// multiplier, or to a constant. (The platform's
// `constraintEqualToAnchor:multiplier:constant:` is
// `constraintEqualToAnchorMultiplier` here, so that a lone number is never
// mistaken for the constant or the multiplier.)
class MORVIK_PLATFORM_EXPORT NSLayoutDimension : public NSLayoutAnchor {
public:
  using NSLayoutAnchor::NSLayoutAnchor;

  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const std::shared_ptr<NSLayoutDimension>& anchor,
                                                              CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchor(
      const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchor(
      const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchorMultiplier(
      const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToAnchorMultiplier(
      const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToAnchorMultiplier(
      const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
  std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const;
  std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const;
};

template <typename Anchor>
std::shared_ptr<NSLayoutDimension> NSLayoutPositionAnchor<Anchor>::anchorWithOffsetToAnchor(
    const std::shared_ptr<Anchor>& anchor) const {
  return make<NSLayoutDimension>(offsetTerms(*anchor));
}

}  // namespace platform
