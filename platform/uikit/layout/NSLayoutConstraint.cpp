/*
 * Builds linear layout constraints from item and attribute pairs, installs each on the nearest
 * common ancestor of every item it references, and passes later edits to that view so the engine
 * solves again. Activation finds the container from the anchors' terms, numbers the activation,
 * and counts the constraint on each view between an item and the container. It then gives the
 * container a strong reference. Deactivation takes all of these back. Constant edits take a
 * cheaper path than priority changes, and both are dropped while the constraint is inactive or its
 * container is gone. Descriptions render the equation with its relation, multiplier and constant.
 */
#include "platform/uikit/layout/NSLayoutConstraint.h"

#include <cstdio>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/LayoutItem.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {
namespace {

// Groups attributes by what they may be related to: a constraint may only pair two attributes of
// the same kind, and only a dimension may stand alone against a constant.
enum class AttributeKind { none, horizontal, vertical, dimension };

// notAnAttribute, and any value outside the listed cases, ends after the switch as none, which
// callers treat as invalid.
AttributeKind kindOf(NSLayoutAttribute attribute) {
  switch (attribute) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::leading:
    case NSLayoutAttribute::trailing:
    case NSLayoutAttribute::centerX:
      return AttributeKind::horizontal;
    case NSLayoutAttribute::top:
    case NSLayoutAttribute::bottom:
    case NSLayoutAttribute::centerY:
    case NSLayoutAttribute::firstBaseline:
    case NSLayoutAttribute::lastBaseline:
      return AttributeKind::vertical;
    case NSLayoutAttribute::width:
    case NSLayoutAttribute::height:
      return AttributeKind::dimension;
    case NSLayoutAttribute::notAnAttribute:
      break;
  }
  return AttributeKind::none;
}

// Marked noreturn so callers can use it as a guard with no return after it.
[[noreturn]] void refuse(std::string_view name, std::string reason) {
  NSException{std::string(name), std::move(reason)}.raise();
}

// Wraps one item and attribute as a single-term anchor of weight 1, typed by axis; it returns null
// for notAnAttribute, which constraintWithItem rejects before calling it.
std::shared_ptr<NSLayoutAnchor> anchorFor(const std::shared_ptr<NSObject>& item, NSLayoutAttribute attribute) {
  std::vector<NSLayoutAnchorTerm> terms{NSLayoutAnchorTerm{item, attribute, 1}};
  switch (kindOf(attribute)) {
    case AttributeKind::horizontal:
      return make<NSLayoutXAxisAnchor>(std::move(terms));
    case AttributeKind::vertical:
      return make<NSLayoutYAxisAnchor>(std::move(terms));
    case AttributeKind::dimension:
      return make<NSLayoutDimension>(std::move(terms));
    case AttributeKind::none:
      break;
  }
  return nullptr;
}

// One counter shared by all constraints; the first activation gets 1, so an activationOrder of 0
// means the constraint was never activated.
std::uint64_t nextActivationOrder() {
  static std::uint64_t order = 0;
  return ++order;
}

// Climbs from both views a step at a time, so a constraint between views
// close to each other costs a few steps however deep in the tree they lie.
std::shared_ptr<UIView> nearestCommonAncestor(const std::shared_ptr<UIView>& first,
                                              const std::shared_ptr<UIView>& second) {
  // Nearly every constraint ties a view to itself, its superview or a
  // sibling: those need no walk.
  if (!first || !second || first == second) {
    // Equal pointers, both null included, yield that pointer; one null side yields null, which
    // install reports as having no common ancestor.
    return first == second ? first : nullptr;
  }
  const auto firstSuperview = first->superview();
  const auto secondSuperview = second->superview();
  // A view that is the other's direct superview, or two views sharing a superview, is answered
  // from the two parents without building sets.
  if (secondSuperview == first) {
    return first;
  }
  if (firstSuperview == second) {
    return second;
  }
  if (firstSuperview && firstSuperview == secondSuperview) {
    return firstSuperview;
  }
  // Each set holds the views one side has already passed, and the first view found in the other
  // side's set is returned. With A under P under R and B under Q under R, the rounds visit A and
  // B, then P and Q, then R from the first side; R from the second side is then found in the first
  // set.
  std::unordered_set<const UIView*> aboveFirst;
  std::unordered_set<const UIView*> aboveSecond;
  auto fromFirst = first;
  auto fromSecond = second;
  // The loop runs until both chains pass their roots, so views in separate trees exhaust both
  // sides and yield null.
  while (fromFirst || fromSecond) {
    if (fromFirst) {
      if (aboveSecond.contains(fromFirst.get())) {
        return fromFirst;
      }
      aboveFirst.insert(fromFirst.get());
      fromFirst = fromFirst->superview();
    }
    if (fromSecond) {
      if (aboveFirst.contains(fromSecond.get())) {
        return fromSecond;
      }
      aboveSecond.insert(fromSecond.get());
      fromSecond = fromSecond->superview();
    }
  }
  return nullptr;
}

// Uses the stream's default formatting of six significant digits, so 0.5 prints as 0.5 and 1000 as
// 1000.
std::string formatNumber(CGFloat value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

NSLayoutConstraint::NSLayoutConstraint(std::shared_ptr<NSLayoutAnchor> first, NSLayoutRelation relation,
                                       std::shared_ptr<NSLayoutAnchor> second, CGFloat multiplier, CGFloat constant)
    : firstAnchor_(std::move(first)),
      secondAnchor_(std::move(second)),
      relation_(relation),
      multiplier_(multiplier),
      constant_(constant) {}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(
    const std::shared_ptr<NSObject>& item, NSLayoutAttribute attribute, NSLayoutRelation relation,
    const std::shared_ptr<NSObject>& toItem, NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant) {
  // toItem may be null, but a non-null one must be a view or layout guide, as item must.
  if (!item || !LayoutItem::isItem(*item) || (toItem && !LayoutItem::isItem(*toItem))) {
    refuse(NSInvalidArgumentException, "Constraint items must each be a view or layout guide.");
  }
  const AttributeKind kind = kindOf(attribute);
  if (kind == AttributeKind::none) {
    refuse(NSInvalidArgumentException, "A constraint needs an attribute for its first item.");
  }
  // A missing second item or attribute makes a constraint against a constant, allowed only for
  // width and height: width == 100 passes, top == 100 raises.
  if (!toItem || toAttribute == NSLayoutAttribute::notAnAttribute) {
    if (kind != AttributeKind::dimension) {
      refuse(NSInvalidArgumentException, "A constraint cannot be made that sets a location equal to a constant.");
    }
    return make<NSLayoutConstraint>(anchorFor(item, attribute), relation, nullptr, multiplier, constant);
  }
  // Both sides must share a kind, so left against width or top against centerX raises.
  if (kindOf(toAttribute) != kind) {
    refuse(NSInvalidArgumentException, "Invalid pairing of layout attributes.");
  }
  return anchorFor(item, attribute)->terms().empty()
             ? nullptr
             : make<NSLayoutConstraint>(anchorFor(item, attribute), relation, anchorFor(toItem, toAttribute),
                                        multiplier, constant);
}

// Activates in vector order, so activation numbers follow it; an exception from one constraint
// leaves those before it active.
void NSLayoutConstraint::activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    constraint->setActive(true);
  }
}

void NSLayoutConstraint::deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& constraint : constraints) {
    constraint->setActive(false);
  }
}

// firstAnchor_ is expected to be set here, while secondItem and secondAttribute answer null and
// notAnAttribute for a constraint against a constant.
std::shared_ptr<NSObject> NSLayoutConstraint::firstItem() const { return firstAnchor_->item(); }

NSLayoutAttribute NSLayoutConstraint::firstAttribute() const { return firstAnchor_->attribute(); }

std::shared_ptr<NSObject> NSLayoutConstraint::secondItem() const {
  return secondAnchor_ ? secondAnchor_->item() : nullptr;
}

NSLayoutAttribute NSLayoutConstraint::secondAttribute() const {
  return secondAnchor_ ? secondAnchor_->attribute() : NSLayoutAttribute::notAnAttribute;
}

// An unchanged value returns early, so setting the same constant again does not dirty the engine.
void NSLayoutConstraint::setConstant(CGFloat constant) {
  if (constant == constant_) {
    return;
  }
  constant_ = constant;
  noteConstantChange();
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority) {
  if (priority == priority_) {
    return;
  }
  // Only an active constraint is checked. An inactive one may move freely between required (1000
  // or more) and optional, and an active one may move within its side, such as 750 to 250.
  if (active_ && priority.isRequired() != priority_.isRequired()) {
    refuse(NSInternalInconsistencyException,
           "Mutating a priority from required to not on an installed constraint (or vice-versa) is not supported.  "
           "You passed priority " +
               formatNumber(priority.rawValue) + " and the existing priority was " + formatNumber(priority_.rawValue) +
               ".");
  }
  priority_ = priority;
  // A priority change takes the full solve path rather than the constant-edit path.
  noteChange();
}

// The early return makes repeated activation or deactivation do nothing, so a constraint is never
// installed twice.
void NSLayoutConstraint::setActive(bool active) {
  if (active == active_) {
    return;
  }
  if (active) {
    install();
  } else {
    uninstall();
  }
}

void NSLayoutConstraint::install() {
  // container accumulates the nearest common ancestor of every term's host view across both
  // anchors; one anchor can carry several terms.
  std::shared_ptr<UIView> container;
  bool first = true;
  for (const auto* anchor : {firstAnchor_.get(), secondAnchor_.get()}) {
    if (anchor == nullptr) {
      continue;
    }
    for (const NSLayoutAnchorTerm& term : anchor->terms()) {
      const auto item = term.item.lock();
      // A dead item, or one without a host view, gives null, which leaves container empty and
      // raises below.
      const auto host = item ? LayoutItem::hostView(*item) : nullptr;
      container = first ? host : nearestCommonAncestor(container, host);
      first = false;
      if (!container) {
        refuse(NSGenericException,
               "Unable to activate constraint with anchors " + firstAnchor_->description() +
                   (secondAnchor_ ? " and " + secondAnchor_->description() : std::string()) +
                   " because they have no common ancestor.  Does the constraint or its anchors reference items in "
                   "different view hierarchies?  That's illegal.");
      }
    }
  }
  // State is set only after every term has shared an ancestor, so a refused activation leaves the
  // constraint inactive and uninstalled.
  active_ = true;
  activationOrder_ = nextActivationOrder();
  container_ = container;
  markCrossings(*container);
  // The container's list takes a strong reference, which keeps an active constraint alive.
  container->installConstraint(std::static_pointer_cast<NSLayoutConstraint>(sharedFrom(this)));
}

void NSLayoutConstraint::uninstall() {
  // Keeps this constraint alive while the container erases its own strong reference from its list.
  const auto self = sharedFrom(this);
  active_ = false;
  unmarkCrossings();
  if (const auto view = container()) {
    view->uninstallConstraint(*this);
  }
  // Cleared last; a container that has already died was skipped above.
  container_.reset();
}

// A view item's own frame may be constrained from outside; what lies inside
// it may not: the walk starts at its superview, and at a guide's owner.
void NSLayoutConstraint::markCrossings(const UIView& container) {
  for (const auto* anchor : {firstAnchor_.get(), secondAnchor_.get()}) {
    if (anchor == nullptr) {
      continue;
    }
    for (const NSLayoutAnchorTerm& term : anchor->terms()) {
      const auto item = term.item.lock();
      const auto host = item ? LayoutItem::hostView(*item) : nullptr;
      // An item hosted by the container itself crosses nothing.
      if (!host || host.get() == &container) {
        continue;
      }
      // A view item starts at its superview and a guide starts at its owning view; each view up
      // to, but not including, the container gains a count. A view V under P under container C
      // adds one to P only.
      auto view = LayoutItem::asView(item.get()) != nullptr ? host->superview() : host;
      for (; view && view.get() != &container; view = view->superview()) {
        ++view->constraintState_.crossings;
        // A view reached through two terms is counted and recorded twice, and unmarkCrossings
        // takes each entry back once, so the counts stay balanced.
        crossed_.push_back(view);
      }
    }
  }
}

void NSLayoutConstraint::unmarkCrossings() {
  // std::exchange empties crossed_ before the loop, so a second call has nothing to take back;
  // views that have died are skipped.
  for (const auto& each : std::exchange(crossed_, {})) {
    if (const auto view = each.lock()) {
      --view->constraintState_.crossings;
    }
  }
}

void NSLayoutConstraint::noteConstantChange() {
  // Only an active constraint with a live container reports, and it passes itself so the view can
  // record this one constant edit.
  if (const auto view = container(); view && active_) {
    view->setNeedsConstantUpdate(std::static_pointer_cast<NSLayoutConstraint>(sharedFrom(this)));
  }
}

void NSLayoutConstraint::noteChange() const {
  // Same guard as noteConstantChange, but it requests a full solve.
  if (const auto view = container(); view && active_) {
    view->setNeedsConstraintSolve();
  }
}

std::string NSLayoutConstraint::equationDescription() const {
  // Indexed by the relation plus one: lessThanOrEqual (-1) gives "<=", equal (0) gives "==" and
  // greaterThanOrEqual (1) gives ">=".
  static constexpr const char* relations[] = {"<=", "==", ">="};
  std::string text = firstAnchor_->description() + " " + relations[static_cast<int>(relation_) + 1] + " ";
  if (secondAnchor_) {
    // A multiplier of 1 and a zero constant are left out, and a negative constant prints as a
    // subtraction, so -10 reads "- 10".
    if (multiplier_ != 1) {
      text += formatNumber(multiplier_) + "*";
    }
    text += secondAnchor_->description();
    if (constant_ != 0) {
      text += (constant_ < 0 ? " - " : " + ") + formatNumber(std::abs(constant_));
    }
  } else {
    // A constraint against a constant shows only the constant; its multiplier does not appear.
    text += formatNumber(constant_);
  }
  return text;
}

std::string NSLayoutConstraint::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  std::string text = "<" + className() + ":" + address + " ";
  if (!identifier_.empty()) {
    text += "'" + identifier_ + "' ";
  }
  text += equationDescription();
  // Priority is shown only when optional, as in "(priority 750)".
  if (!priority_.isRequired()) {
    text += " (priority " + formatNumber(priority_.rawValue) + ")";
  }
  text += active_ ? "   (active)>" : "   (inactive)>";
  return text;
}

}  // namespace platform
