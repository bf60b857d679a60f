#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"
#include "platform/uikit/layout/UILayoutPriority.h"

namespace platform {

class NSLayoutAnchor;
class UIView;

// NSLayoutConstraint.Attribute; the raw values are the platform's.
enum class NSLayoutAttribute {
  notAnAttribute = 0,
  left = 1,
  right = 2,
  top = 3,
  bottom = 4,
  leading = 5,
  trailing = 6,
  width = 7,
  height = 8,
  centerX = 9,
  centerY = 10,
  lastBaseline = 11,
  firstBaseline = 12,
};

// NSLayoutConstraint.Relation.
enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// NSLayoutConstraint.Axis, the axis of hugging and compression resistance.
enum class UILayoutConstraintAxis { horizontal = 0, vertical = 1 };

// A linear relation between two anchors of views or layout guides:
// first (relation) multiplier * second + constant, kept by the layout
// engine at its priority. Activating it installs it on the nearest common
// ancestor of its items (a guide counts as its owning view), whose
// `constraints` then list it, and the next layout pass solves it; changing
// the constant of an active constraint is cheap (the engine keeps its
// tableau), which is how animations move views every frame.
//
// The constraint holds its items weakly (through its anchors) and is held
// by the view it is installed on; the next layout pass drops an installed
// constraint whose item has died. Main thread only. Misuse the platform
// refuses (items with no common ancestor, left/right mixed with
// leading/trailing, switching an active constraint between required and
// optional) raises an NSException.
class MORVIK_PLATFORM_EXPORT NSLayoutConstraint : public NSObject {
public:
  // `second` is null for a constraint against a constant.
  NSLayoutConstraint(std::shared_ptr<NSLayoutAnchor> first, NSLayoutRelation relation,
                     std::shared_ptr<NSLayoutAnchor> second, CGFloat multiplier, CGFloat constant);

  // `constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:`:
  // items are views or layout guides; `toItem` may be null (with attribute
  // notAnAttribute) for a width or height against a constant.
  static std::shared_ptr<NSLayoutConstraint> constraintWithItem(const std::shared_ptr<NSObject>& item,
                                                                NSLayoutAttribute attribute, NSLayoutRelation relation,
                                                                const std::shared_ptr<NSObject>& toItem,
                                                                NSLayoutAttribute toAttribute, CGFloat multiplier,
                                                                CGFloat constant);
  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  static void deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

  const std::shared_ptr<NSLayoutAnchor>& firstAnchor() const { return firstAnchor_; }
  const std::shared_ptr<NSLayoutAnchor>& secondAnchor() const { return secondAnchor_; }
  // The items and attributes of the anchors (an anchor made by
  // anchorWithOffsetToAnchor: answers its first item and notAnAttribute).
  std::shared_ptr<NSObject> firstItem() const;
  NSLayoutAttribute firstAttribute() const;
  std::shared_ptr<NSObject> secondItem() const;
  NSLayoutAttribute secondAttribute() const;
  NSLayoutRelation relation() const { return relation_; }
  CGFloat multiplier() const { return multiplier_; }

  CGFloat constant() const { return constant_; }
  void setConstant(CGFloat constant);
  UILayoutPriority priority() const { return priority_; }
  void setPriority(UILayoutPriority priority);
  bool isActive() const { return active_; }
  void setActive(bool active);
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

  // "<NSLayoutConstraint:0x… 'identifier' UIView:0x….width == 100   (active)>"
  std::string description() const override;
  // The relation alone: "UIView:0x….width == 0.5*UIView:0x….width + 10".
  std::string equationDescription() const;

  // The view it is installed on while active.
  std::shared_ptr<UIView> container() const { return container_.lock(); }
  // Activations are numbered in order; the engine adds constraints that way.
  std::uint64_t activationOrder() const { return activationOrder_; }

private:
  void install();
  void uninstall();
  void noteChange() const;
  void noteConstantChange();
  // Counts the constraint on every view it reaches into from above (see
  // UIViewConstraintState::crossings), and takes the counts back.
  void markCrossings(const UIView& container);
  void unmarkCrossings();

  std::shared_ptr<NSLayoutAnchor> firstAnchor_;
  std::shared_ptr<NSLayoutAnchor> secondAnchor_;
  NSLayoutRelation relation_;
  CGFloat multiplier_;
  CGFloat constant_;
  UILayoutPriority priority_ = UILayoutPriority::required();
  bool active_ = false;
  std::string identifier_;
  std::weak_ptr<UIView> container_;
  std::uint64_t activationOrder_ = 0;
  std::vector<std::weak_ptr<UIView>> crossed_;
};

}  // namespace platform
