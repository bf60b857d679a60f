/*
 * Turns a view tree and its active layout constraints into solver constraints, solves them, and
 * writes the rounded results back as frames. updateOnce gathers the views depth-first, stopping at
 * island roots, and removes constraints no longer wanted. It refreshes or rebuilds each registered
 * item's internal constraints: a fixed origin for the root, autoresizing-mask ties, safe-area
 * insets, or weak stays toward the current frame. It then adds or edits each wanted constraint.
 * update repeats settling and island checks until the islands agree, and applyFrames checks that
 * the required constraints hold before assigning frames and feeding them back into the stays.
 */
#include "platform/uikit/layout/LayoutEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/oslog/OSLog.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/AutoresizingShares.h"
#include "platform/uikit/layout/LayoutItem.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {
namespace {

using solver::Constraint;
using solver::ConstraintId;
using solver::Expression;
using solver::Relation;
using solver::SolverStatus;
using solver::Strength;
using solver::Term;
using solver::Terms;
using solver::Variable;

// Below every priority a constraint can have: where the pull toward the
// current frame lives.
constexpr double stayLevel = 0;
// Above the stays and below everything else: probes for ambiguity.
constexpr double probeLevel = 1e-3;
// Where a required constraint that cannot hold goes: just below required.
const double demotedLevel = std::nextafter(1000.0, 0.0);

// Priorities of 1000 and above are required; anything lower becomes an optional strength of its
// raw value, so 999 stays optional.
Strength strengthAt(double level) { return level >= 1000 ? Strength::required() : Strength{level}; }

Relation relationOf(NSLayoutRelation relation) {
  switch (relation) {
    case NSLayoutRelation::lessThanOrEqual:
      return Relation::lessThanOrEqual;
    case NSLayoutRelation::equal:
      return Relation::equal;
    case NSLayoutRelation::greaterThanOrEqual:
      return Relation::greaterThanOrEqual;
  }
  // Reached only for a value outside the three enumerators, which is then read as an equality.
  return Relation::equal;
}

bool isLeadingOrTrailing(NSLayoutAttribute attribute) {
  return attribute == NSLayoutAttribute::leading || attribute == NSLayoutAttribute::trailing;
}

// Adds `coefficient` times the attribute to `terms`. In a right-to-left
// constraint the horizontal axis is read mirrored, so leading is the right
// edge and every horizontal position counts negatively.
void addAttribute(Terms& terms, const LayoutVariables& variables, NSLayoutAttribute attribute, double coefficient,
                  bool mirrored) {
  // Only x positions take the mirrored sign; width and height as dimensions keep `coefficient`,
  // and vertical attributes are never mirrored.
  const double horizontal = mirrored ? -coefficient : coefficient;
  switch (attribute) {
    case NSLayoutAttribute::left:
      terms.push_back({variables.x, horizontal});
      break;
    case NSLayoutAttribute::right:
      terms.push_back({variables.x, horizontal});
      terms.push_back({variables.width, horizontal});
      break;
    case NSLayoutAttribute::centerX:
      terms.push_back({variables.x, horizontal});
      // The centre is x plus half the width: with coefficient 2 the terms are x:2 and width:1.
      terms.push_back({variables.width, horizontal / 2});
      break;
    case NSLayoutAttribute::leading:
      // The recursive call gets the unnegated coefficient and negates it once itself. So mirrored
      // leading with coefficient 1 becomes right with x:-1 and width:-1.
      addAttribute(terms, variables, mirrored ? NSLayoutAttribute::right : NSLayoutAttribute::left, coefficient,
                   mirrored);
      break;
    case NSLayoutAttribute::trailing:
      addAttribute(terms, variables, mirrored ? NSLayoutAttribute::left : NSLayoutAttribute::right, coefficient,
                   mirrored);
      break;
    case NSLayoutAttribute::top:
    // Baselines are read as the frame's top and bottom edges.
    case NSLayoutAttribute::firstBaseline:
      terms.push_back({variables.y, coefficient});
      break;
    case NSLayoutAttribute::bottom:
    case NSLayoutAttribute::lastBaseline:
      terms.push_back({variables.y, coefficient});
      terms.push_back({variables.height, coefficient});
      break;
    case NSLayoutAttribute::centerY:
      terms.push_back({variables.y, coefficient});
      terms.push_back({variables.height, coefficient / 2});
      break;
    case NSLayoutAttribute::width:
      terms.push_back({variables.width, coefficient});
      break;
    case NSLayoutAttribute::height:
      terms.push_back({variables.height, coefficient});
      break;
    // Adds nothing, so the constraint is left with the other anchor's terms only.
    case NSLayoutAttribute::notAnAttribute:
      break;
  }
}

// `item - container` along one axis (the item's frame origin).
Expression relative(const Variable& item, const LayoutVariables* container, const Variable LayoutVariables::*axis) {
  Expression expression(item);
  // With no container (the root) the item's own variable stands alone; otherwise the expression is
  // the origin relative to the container.
  if (container != nullptr) {
    expression -= Expression(container->*axis);
  }
  return expression;
}

// Pixel rounding of a solved edge. The solver's last-bit noise must not
// decide which way an exact half pixel goes (the panel's analytic positions
// round the exact value), so values within a millionth of a point of a half
// count as that half.
CGFloat roundEdge(CGFloat value, CGFloat scale) {
  constexpr CGFloat noise = 1e-6;
  // The value moves a millionth away from zero before rounding. At scale 2 the half pixel is 0.25,
  // so 0.2499995 and 0.25 both reach roundToPixels just past it and go the same way.
  return roundToPixels(value + (value < 0 ? -noise : noise), scale);
}

CGFloat scaleFor(const UIView& view) {
  const CGFloat scale = view.traitCollection().displayScale;
  // A display scale of zero or less is unusable, so the main screen's scale is used instead.
  return scale > 0 ? scale : UIScreen::main()->scale();
}

bool nearlyEqual(const CGRect& first, const CGRect& second) {
  // A tolerance this tight only absorbs arithmetic noise; any visible difference counts as a moved
  // frame.
  constexpr CGFloat epsilon = 1e-9;
  return std::abs(first.origin.x - second.origin.x) < epsilon && std::abs(first.origin.y - second.origin.y) < epsilon &&
         std::abs(first.size.width - second.size.width) < epsilon &&
         std::abs(first.size.height - second.size.height) < epsilon;
}

void assignFrame(UIView& view, const CGRect& frame) {
  // With a non-identity transform the frame is not set directly. The bounds take the size and keep
  // their origin, and the centre is placed by the layer's anchor point. For example, frame (10,
  // 20, 100, 50) with anchor (0.5, 0.5) gives centre (60, 45).
  if (view.transform().isIdentity()) {
    view.setFrame(frame);
    return;
  }
  const CGPoint anchor = view.layer()->anchorPoint();
  view.setBounds({view.bounds().origin, frame.size});
  view.setCenter({frame.origin.x + anchor.x * frame.size.width, frame.origin.y + anchor.y * frame.size.height});
}

const OSLog& constraintLog() {
  // The log is allocated once and never deleted, so it stays usable from static destructors that
  // still log.
  static const auto* log = new std::shared_ptr<const OSLog>(OSLog::make("platform", "LayoutConstraints"));
  return **log;
}

// Calls `visit(item)` for each item of the constraint (nullptr for a dead
// one) until it answers false; answers whether every call answered true.
template <typename Visit>
bool everyItem(const NSLayoutConstraint& constraint, Visit&& visit) {
  // An absent anchor is skipped, so a constraint with only a first anchor visits that anchor's
  // items alone.
  for (const auto* anchor : {constraint.firstAnchor().get(), constraint.secondAnchor().get()}) {
    if (anchor == nullptr) {
      continue;
    }
    for (const NSLayoutAnchorTerm& term : anchor->terms()) {
      if (!visit(term.item.lock().get())) {
        return false;
      }
    }
  }
  return true;
}

std::vector<const NSObject*> itemsOf(const NSLayoutConstraint& constraint) {
  std::vector<const NSObject*> items;
  // Dead items come in as nullptr, and an item named twice is listed twice.
  everyItem(constraint, [&](const NSObject* item) {
    items.push_back(item);
    return true;
  });
  return items;
}

}  // namespace

LayoutEngine::LayoutEngine(UIView& root) : LayoutEngine(root, Role::tree, std::nullopt) {}

LayoutEngine::LayoutEngine(UIView& root, Role role, std::optional<Fitting> fitting)
    : root_(root), role_(role), fitting_(fitting), layingOut_(role == Role::tree ? this : nullptr) {}

LayoutEngine::~LayoutEngine() = default;

std::unique_ptr<LayoutEngine> LayoutEngine::makeIsland(UIView& root) {
  return std::unique_ptr<LayoutEngine>(new LayoutEngine(root, Role::island, std::nullopt));
}

// --- The tree ---------------------------------------------------------------

void LayoutEngine::collectTree() {
  // The stack walk pushes children in reverse so they pop in subview order. treeOrder_ is
  // therefore pre-order, with each view before its subviews.
  tree_.clear();
  treeOrder_.clear();
  islandRoots_.clear();
  pendingViews_.assign(1, &root_);
  while (!pendingViews_.empty()) {
    UIView* view = pendingViews_.back();
    pendingViews_.pop_back();
    tree_.insert(view);
    treeOrder_.push_back(view);
    // An island root other than this engine's own stays in the tree, but its subviews are not
    // entered; its inside belongs to the island's engine.
    if (view != &root_ && isIslandRoot(*view)) {
      islandRoots_.push_back(view);
      continue;
    }
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pendingViews_.push_back(child->get());
    }
  }
}

// A guide belongs to the tree of its owning view (removing it clears the owner).
bool LayoutEngine::isInTree(const NSObject& item) const {
  // Anything that is not a view is taken to be a UILayoutGuide; a guide without an owning view is
  // outside the tree.
  if (const auto* view = LayoutItem::asView(&item)) {
    return tree_.contains(view);
  }
  const auto owner = static_cast<const UILayoutGuide&>(item).owningView();
  return owner && tree_.contains(owner.get());
}

// The active constraints of the tree, in activation order, but for those of
// the islands' insides. An installed constraint whose item has died is
// deactivated on the way.
std::vector<std::shared_ptr<NSLayoutConstraint>> LayoutEngine::collectConstraints(
    const std::vector<UIView*>& islandRoots) {
  AddressSet<UIView>& islands = viewsFound_;
  // viewsFound_ is reused as scratch and cleared first, so nothing from an earlier call counts.
  islands.clear();
  for (const UIView* root : islandRoots) {
    islands.insert(root);
  }
  std::vector<std::shared_ptr<NSLayoutConstraint>> desired;
  for (UIView* view : treeOrder_) {
    // Constraints installed on an island root are left out along with its inside.
    if (islands.contains(view)) {
      continue;
    }
    const auto installed = view->constraintState_.installed;
    for (const auto& constraint : installed) {
      bool alive = true;
      // everyItem stops at the first dead or out-of-tree item. `alive` then tells which stop it
      // was: only a dead item deactivates the constraint. A live item outside the tree just leaves
      // the constraint unwanted for now.
      const bool inTree = everyItem(*constraint, [&](const NSObject* item) {
        alive = item != nullptr;
        return alive && isInTree(*item);
      });
      if (inTree) {
        desired.push_back(constraint);
      } else if (!alive && role_ != Role::fitting) {
        constraint->setActive(false);
      }
    }
  }
  // Ties in activation order keep tree order, since the sort is stable.
  std::stable_sort(desired.begin(), desired.end(), [](const auto& first, const auto& second) {
    return first->activationOrder() < second->activationOrder();
  });
  return desired;
}

// Removals go in creation order, so the solution does not depend on where
// the constraints happen to live in memory.
void LayoutEngine::purgeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& desired) {
  AddressSet<NSLayoutConstraint>& wanted = constraintsFound_;
  wanted.clear();
  for (const auto& constraint : desired) {
    wanted.insert(constraint.get());
  }
  std::vector<ConstraintId> removed;
  std::erase_if(constraints_, [&](auto& pair) {
    const auto constraint = pair.second.constraint.lock();
    // The locked pointer must equal the key: a dead constraint, or a different constraint now at
    // the freed address, fails this and its entry goes.
    if (constraint.get() == pair.first && wanted.contains(pair.first)) {
      return false;
    }
    // An entry without an id was never placed in the solver, or was dropped there, so there is
    // nothing to remove.
    if (pair.second.id) {
      removed.push_back(*pair.second.id);
    }
    return true;
  });
  std::sort(removed.begin(), removed.end());
  // One call for all removals, so the solver handles them together.
  solver_.removeConstraints(removed);
}

// --- Items --------------------------------------------------------------------

LayoutEngine::ItemKind LayoutEngine::kindOf(NSObject& item) const {
  if (auto* view = LayoutItem::asView(&item)) {
    if (view == &root_) {
      return ItemKind::root;
    }
    return view->translatesAutoresizingMaskIntoConstraints() ? ItemKind::autoresizing : ItemKind::free;
  }
  auto* guide = static_cast<UILayoutGuide*>(&item);
  const auto owner = guide->owningView();
  // A guide is the safe-area kind only when it is its owner's safeAreaLayoutGuide; other guides,
  // and guides without an owner, are free.
  return owner && owner->safeAreaLayoutGuide().get() == guide ? ItemKind::safeArea : ItemKind::free;
}

bool LayoutEngine::ensureRegistered(NSObject& item) {
  if (items_.contains(&item)) {
    return true;
  }
  // The root needs no container. Any other item first has its container chain registered, so the
  // container is in items_ before the item's internal constraints refer to its variables. On
  // failure nothing is registered for the item.
  if (&item != &root_) {
    const auto container = LayoutItem::container(item);
    if (!container || !isInTree(item) || !ensureRegistered(*container)) {
      return false;
    }
  }
  ItemEntry entry;
  entry.item = item.weak_from_this();
  entry.view = LayoutItem::asView(&item);
  entry.variables = LayoutItem::variables(item);
  buildInternal(entry, item);
  items_.emplace(&item, std::move(entry));
  itemOrder_.push_back(&item);
  return true;
}

ConstraintId LayoutEngine::addInternal(const Constraint& constraint, bool edited) {
  const auto addOnce = [&] {
    return edited ? solver_.addEditedConstraint(constraint) : solver_.addConstraint(constraint);
  };
  auto added = addOnce();
  // The add is tried again each time giveWay answers true.
  while (added.isFailure() && added.error() == SolverStatus::unsatisfiable && giveWay(nullptr)) {
    added = addOnce();
  }
  if (added.isFailure() && added.error() == SolverStatus::unsatisfiable) {
    // A required constraint that still cannot hold is added just below required, where it no
    // longer blocks the required set.
    added = solver_.addConstraint(Constraint(constraint.expression(), constraint.relation(), Strength{demotedLevel}));
  }
  // A refused add yields a default id, which is still pushed by callers. This keeps the slot
  // positions in `internal` that updateStays indexes by.
  return added.isSuccess() ? added.value() : ConstraintId{};
}

void LayoutEngine::addStays(ItemEntry& entry, const LayoutVariables& variables, const LayoutVariables* container,
                            const CGRect& frame) {
  entry.frame = frame;
  // updateOnce engages deferredStays_, so during an update a free item is only queued with its
  // frame and `internal` stays empty. addDeferredStays adds the stays after the update's
  // constraints.
  if (deferredStays_) {
    deferredStays_->push_back(entry.item.lock().get());
    return;
  }
  const Strength stay{stayLevel};
  // The four stays go in as x, y, width, height; updateStays relies on this order. Each is
  // `variable - value = 0` at the lowest level, so with a container origin at 5 and a frame x of
  // 10, the pull is toward x = 15.
  entry.internal.push_back(addInternal(
      Constraint(relative(variables.x, container, &LayoutVariables::x) - frame.origin.x, Relation::equal, stay)));
  entry.internal.push_back(addInternal(
      Constraint(relative(variables.y, container, &LayoutVariables::y) - frame.origin.y, Relation::equal, stay)));
  entry.internal.push_back(
      addInternal(Constraint(Expression(variables.width) - frame.size.width, Relation::equal, stay)));
  entry.internal.push_back(
      addInternal(Constraint(Expression(variables.height) - frame.size.height, Relation::equal, stay)));
}

void LayoutEngine::addDeferredStays() {
  // Disengaging the optional first means the addStays calls below place their stays at once. It
  // must be engaged when this runs, as updateOnce makes it.
  const auto keys = *std::exchange(deferredStays_, std::nullopt);
  for (const NSObject* key : keys) {
    const auto found = items_.find(key);
    const auto item = found == items_.end() ? nullptr : found->second.item.lock();
    // Items that died, stopped being free, or already have stays are skipped, so an item queued
    // twice gets one set of stays.
    if (!item || found->second.kind != ItemKind::free || !found->second.internal.empty()) {
      continue;
    }
    const auto container = LayoutItem::container(*item);
    // The container's variables are looked up now, and the frame is the one stored when the item
    // was queued.
    addStays(found->second, *found->second.variables, container ? &container->layoutVariables() : nullptr,
             found->second.frame);
  }
}

void LayoutEngine::updateStays(ItemEntry& entry, const CGRect& frame) {
  const CGFloat values[] = {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
  const CGFloat old[] = {entry.frame.origin.x, entry.frame.origin.y, entry.frame.size.width, entry.frame.size.height};
  for (std::size_t index = 0; index < 4; ++index) {
    // Only the components that changed are edited; the constant is negated because each stay reads
    // `variable - value`. A width going from 100 to 120 sets internal[2] to -120. This needs the
    // four stays present in order.
    if (values[index] != old[index]) {
      solver_.setConstant(entry.internal[index], -values[index]);
    }
  }
  entry.frame = frame;
}

void LayoutEngine::buildInternal(ItemEntry& entry, NSObject& item) {
  const LayoutVariables& variables = *LayoutItem::variables(item);
  const auto container = LayoutItem::container(item);
  entry.kind = kindOf(item);
  // The root's entry keeps no container even if the view has a superview.
  entry.container = entry.kind == ItemKind::root ? nullptr : container.get();
  entry.internal.clear();
  switch (entry.kind) {
    case ItemKind::root:
      placeRoot(entry, static_cast<UIView&>(item), variables);
      break;
    case ItemKind::autoresizing:
      followAutoresizingMask(entry, static_cast<UIView&>(item), variables, *container);
      break;
    case ItemKind::safeArea:
      insetBySafeArea(entry, variables, *container);
      break;
    case ItemKind::free: {
      const LayoutVariables* containerVariables = container ? &container->layoutVariables() : nullptr;
      if (auto* view = LayoutItem::asView(&item)) {
        addStays(entry, variables, containerVariables, view->frame());
      } else {
        addStays(entry, variables, containerVariables, static_cast<UILayoutGuide&>(item).layoutFrame());
      }
      break;
    }
  }
}

void LayoutEngine::addRequired(ItemEntry& entry, Expression expression) {
  // A required equality reading `expression = 0`.
  entry.internal.push_back(addInternal(Constraint(std::move(expression), Relation::equal)));
}

void LayoutEngine::placeRoot(ItemEntry& entry, UIView& view, const LayoutVariables& variables) {
  const CGSize size = view.bounds().size;
  // An island too: where the engine above lays it out moves its frames only.
  addRequired(entry, Expression(variables.x));
  addRequired(entry, Expression(variables.y));
  entry.frame = view.frame();
  if (role_ == Role::island) {
    // The width is given when measuring; the height is the inside's to decide.
    entry.internal.push_back(
        addInternal(Constraint(Expression(variables.height) - size.height, Relation::equal, Strength{stayLevel})));
  } else if (fitting_) {
    const auto pull = [&](const Variable& variable, CGFloat target, UILayoutPriority priority) {
      entry.internal.push_back(
          addInternal(Constraint(Expression(variable) - target, Relation::equal, strengthAt(priority.rawValue))));
    };
    // Fitting pulls the size toward the target at the given priorities; a priority of 1000 or more
    // makes the target required.
    pull(variables.width, fitting_->target.width, fitting_->horizontal);
    pull(variables.height, fitting_->target.height, fitting_->vertical);
  } else if (view.translatesAutoresizingMaskIntoConstraints()) {
    // An autoresizing root keeps its bounds size as a requirement.
    addRequired(entry, Expression(variables.width) - size.width);
    addRequired(entry, Expression(variables.height) - size.height);
  } else {
    const Strength stay{stayLevel};
    // Otherwise the size is only a weakest pull toward the current bounds.
    entry.internal.push_back(addInternal(Constraint(Expression(variables.width) - size.width, Relation::equal, stay)));
    entry.internal.push_back(
        addInternal(Constraint(Expression(variables.height) - size.height, Relation::equal, stay)));
  }
}

void LayoutEngine::followAutoresizingMask(ItemEntry& entry, UIView& view, const LayoutVariables& variables,
                                          const UIView& container) {
  // The frame keeps its relation to the superview's size by the mask.
  const LayoutVariables* containerVariables = &container.layoutVariables();
  const CGRect frame = view.frame();
  const CGSize outer = container.bounds().size;
  const UIViewAutoresizing mask = view.autoresizingMask();
  const auto axis = [&](const Variable& position, const Variable& length, const Variable LayoutVariables::*origin,
                        const Variable& outerLength, CGFloat start, CGFloat size, CGFloat outerSize,
                        UIViewAutoresizing leading, UIViewAutoresizing flexibleSize, UIViewAutoresizing trailing) {
    // The trailing margin passed is what is left of the outer length after origin and size.
    const auto shares = AutoresizingShares::make(start, size, outerSize - start - size, mask.contains(leading),
                                                 mask.contains(flexibleSize), mask.contains(trailing));
    // This reads origin = start + leadingMargin × (outerLength − outerSize), and length likewise
    // with `shares.size`. At the current outer size the frame is exactly its present one. If the
    // outer length grows by 20 with a share of 0.5, the origin moves by 10.
    addRequired(entry, relative(position, containerVariables, origin) - shares.leadingMargin * Expression(outerLength) -
                           (start - shares.leadingMargin * outerSize));
    addRequired(entry, Expression(length) - shares.size * Expression(outerLength) - (size - shares.size * outerSize));
  };
  axis(variables.x, variables.width, &LayoutVariables::x, containerVariables->width, frame.origin.x, frame.size.width,
       outer.width, UIViewAutoresizing::flexibleLeftMargin(), UIViewAutoresizing::flexibleWidth(),
       UIViewAutoresizing::flexibleRightMargin());
  axis(variables.y, variables.height, &LayoutVariables::y, containerVariables->height, frame.origin.y,
       frame.size.height, outer.height, UIViewAutoresizing::flexibleTopMargin(), UIViewAutoresizing::flexibleHeight(),
       UIViewAutoresizing::flexibleBottomMargin());
  entry.frame = frame;
  // The mask is kept so refreshItems can notice it changed.
  entry.mask = mask;
}

void LayoutEngine::insetBySafeArea(ItemEntry& entry, const LayoutVariables& variables, const UIView& container) {
  const LayoutVariables* containerVariables = &container.layoutVariables();
  const UIEdgeInsets insets = container.safeAreaInsets();
  // The guide sits at the container's origin plus the left and top insets. Its size is the
  // container's less both insets: width 300 with insets 20 and 10 gives 270.
  addRequired(entry, relative(variables.x, containerVariables, &LayoutVariables::x) - insets.left);
  addRequired(entry, relative(variables.y, containerVariables, &LayoutVariables::y) - insets.top);
  addRequired(entry,
              Expression(variables.width) - Expression(containerVariables->width) + (insets.left + insets.right));
  addRequired(entry,
              Expression(variables.height) - Expression(containerVariables->height) + (insets.top + insets.bottom));
  // The insets are kept so refreshItems rebuilds when they change.
  entry.insets = insets;
}

// Registered items that left the tree or died are dropped; the others are
// rebuilt when their container, kind or mask changed, or follow a frame or
// insets changed from outside the engine. What they held goes out of the
// solver in one batch, so what was folded over it is placed again once.
void LayoutEngine::refreshItems() {
  std::vector<ConstraintId> removed;
  const auto takeInternal = [&removed](ItemEntry& entry) {
    removed.insert(removed.end(), entry.internal.begin(), entry.internal.end());
    entry.internal.clear();
  };
  // Entries whose item died, whose address now holds another object, or which left the tree are
  // dropped. Their internal ids are gathered for the batch removal.
  std::erase_if(itemOrder_, [&](const NSObject* key) {
    ItemEntry& entry = items_.at(key);
    const auto item = entry.item.lock();
    if (item && item.get() == key && isInTree(*item)) {
      return false;
    }
    takeInternal(entry);
    items_.erase(key);
    return true;
  });
  std::vector<const NSObject*> rebuilt;
  for (const NSObject* key : itemOrder_) {
    ItemEntry& entry = items_.at(key);
    const auto item = entry.item.lock();
    // The root has no container here, matching buildInternal, so the root is not rebuilt for
    // having a superview.
    const auto container = item.get() == &root_ ? nullptr : LayoutItem::container(*item);
    auto* view = LayoutItem::asView(item.get());
    // Only views can count as moved; a guide's layoutFrame is never compared here.
    const bool frameMoved = view != nullptr && !nearlyEqual(view->frame(), entry.frame);
    // An island's root is placed and sized by the engine above.
    const bool islandRoot = role_ == Role::island && item.get() == &root_;
    // Non-free kinds are rebuilt when their frame moved, since their required constraints were
    // built from it. The safe-area check may dereference `container`, because a safe-area guide
    // always has its owner.
    const bool rebuild =
        !islandRoot && (entry.container != container.get() || entry.kind != kindOf(*item) ||
                        (entry.kind == ItemKind::autoresizing && view->autoresizingMask() != entry.mask) ||
                        (frameMoved && entry.kind != ItemKind::free) ||
                        (entry.kind == ItemKind::safeArea && container->safeAreaInsets() != entry.insets));
    if (rebuild) {
      takeInternal(entry);
      rebuilt.push_back(key);
    } else if (frameMoved && !islandRoot) {
      // A free item's move edits its stays in place instead of rebuilding.
      updateStays(entry, view->frame());
    }
  }
  // Ids are sorted so removal goes in ascending id order, as purgeConstraints does.
  std::sort(removed.begin(), removed.end());
  solver_.removeConstraints(removed);
  for (const NSObject* key : rebuilt) {
    ItemEntry& entry = items_.at(key);
    const auto item = entry.item.lock();
    // Rebuilding may register new containers.
    if (const auto container = item.get() == &root_ ? nullptr : LayoutItem::container(*item)) {
      ensureRegistered(*container);
    }
    // Built after the removals, so the new constraints never meet the old ones in the solver.
    buildInternal(entry, *item);
  }
}

// --- Constraints ----------------------------------------------------------------

std::optional<Constraint> LayoutEngine::solverConstraint(const NSLayoutConstraint& constraint, double level) const {
  bool directional = false;
  // Any leading or trailing term makes the whole constraint directional, so all its horizontal
  // terms are mirrored together. A constraint using only left and right never mirrors.
  for (const auto* anchor : {constraint.firstAnchor().get(), constraint.secondAnchor().get()}) {
    if (anchor != nullptr) {
      for (const NSLayoutAnchorTerm& term : anchor->terms()) {
        directional = directional || isLeadingOrTrailing(term.attribute);
      }
    }
  }
  const auto firstItem = constraint.firstItem();
  const auto host = firstItem ? LayoutItem::hostView(*firstItem) : nullptr;
  // The layout direction is taken from the first item's host view alone.
  const bool mirrored = directional && host &&
                        host->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;

  Terms terms;
  const auto addAnchor = [&](const NSLayoutAnchor& anchor, double factor) {
    for (const NSLayoutAnchorTerm& term : anchor.terms()) {
      const auto item = term.item.lock();
      if (!item) {
        return false;
      }
      addAttribute(terms, *LayoutItem::variables(*item), term.attribute, factor * term.coefficient, mirrored);
    }
    return true;
  };
  // The result reads first − multiplier × second − constant, related to zero. In right-to-left,
  // `a.leading = b.trailing + 8` becomes −a.x − a.width + b.x − 8 = 0, placing b's left edge 8
  // points past a's right edge.
  if (!addAnchor(*constraint.firstAnchor(), 1) ||
      (constraint.secondAnchor() && !addAnchor(*constraint.secondAnchor(), -constraint.multiplier()))) {
    // A dead item leaves the constraint unbuilt, so it does not reach the solver.
    return std::nullopt;
  }
  return Constraint(Expression(std::move(terms), -constraint.constant()), relationOf(constraint.relation()),
                    strengthAt(level));
}

void LayoutEngine::add(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  // The constant and priority are recorded so refresh can tell later what changed.
  ConstraintEntry entry{constraint, std::nullopt, constraint->constant(), constraint->priority()};
  if (auto built = solverConstraint(*constraint, constraint->priority().rawValue)) {
    auto added = solver_.addConstraint(*built);
    while (added.isFailure() && added.error() == SolverStatus::unsatisfiable && giveWay(constraint.get())) {
      added = solver_.addConstraint(*built);
    }
    if (added.isFailure() && added.error() == SolverStatus::unsatisfiable && constraint->priority().isRequired()) {
      logBroken(*constraint);
      // The constraint is built again from the same items at the demoted level, so the build
      // succeeds as the first did.
      added = solver_.addConstraint(*solverConstraint(*constraint, demotedLevel));
    }
    if (added.isSuccess()) {
      entry.id = added.value();
    } else {
      logDropped(*constraint, added.error());
      if (added.error() == SolverStatus::internalError) {
        // An internal error may have cost the solver other constraints, so entries whose ids it no
        // longer holds are cleared.
        forgetLostConstraints();
      }
    }
  }
  // The entry is kept even without an id, so later updates refresh it instead of adding it again.
  constraints_.emplace(constraint.get(), std::move(entry));
}

void LayoutEngine::refresh(ConstraintEntry& entry, const std::shared_ptr<NSLayoutConstraint>& constraint) {
  // A priority change cannot be made in place: the constraint is removed and added afresh at the
  // new strength.
  if (constraint->priority() != entry.priority) {
    ++changes_;
    if (entry.id) {
      solver_.removeConstraint(*entry.id);
    }
    constraints_.erase(constraint.get());
    add(constraint);
    return;
  }
  // Without an id there is nothing in the solver to edit, and entry.constant keeps its old value.
  if (constraint->constant() == entry.constant || !entry.id) {
    return;
  }
  ++changes_;
  SolverStatus status = solver_.setConstant(*entry.id, -constraint->constant());
  while (status == SolverStatus::unsatisfiable && giveWay(constraint.get())) {
    status = solver_.setConstant(*entry.id, -constraint->constant());
  }
  if (status == SolverStatus::ok) {
    entry.constant = constraint->constant();
  } else if (status == SolverStatus::unsatisfiable && constraint->priority().isRequired()) {
    // The new constant breaks the required set: the edited constraint gives way.
    logBroken(*constraint);
    solver_.removeConstraint(*entry.id);
    // The new constant is recorded even though the constraint now holds only at the demoted level.
    entry.constant = constraint->constant();
    auto added = solver_.addConstraint(*solverConstraint(*constraint, demotedLevel));
    entry.id = added.isSuccess() ? std::optional<ConstraintId>(added.value()) : std::nullopt;
    if (added.isFailure()) {
      logDropped(*constraint, added.error());
    }
  } else if (status == SolverStatus::internalError) {
    // The solver went back to the constraints it held, with the old constant.
    forgetLostConstraints();
  }
}

void LayoutEngine::logDropped(const NSLayoutConstraint& dropped, SolverStatus status) const {
  os_log("Dropping constraint (%{public}@): %{public}@", constraintLog(), OSLogType::error,
         {std::string(solver::describe(status)), dropped.description()});
}

void LayoutEngine::forgetLostConstraints() {
  for (auto& [key, entry] : constraints_) {
    // Clearing the id keeps later edits and removals away from ids the solver no longer holds.
    if (entry.id && !solver_.hasConstraint(*entry.id)) {
      entry.id.reset();
      if (const auto constraint = entry.constraint.lock()) {
        logDropped(*constraint, SolverStatus::internalError);
      }
    }
  }
}

const NSLayoutConstraint* LayoutEngine::brokenRequiredConstraint() const {
  const auto broken = solver_.brokenRequiredConstraint();
  for (const auto& [key, entry] : constraints_) {
    // Constraints the engine adds for items have no entry here, so a broken one of those yields
    // nullptr.
    if (broken && entry.id == broken) {
      return key;
    }
  }
  return nullptr;
}

// The platform's message, listing the required constraints that share an
// item with the one broken. They are looked for where they are installed (on
// the items' views and their ancestors) as well as here: what an island's
// inside fights is often held by the engine above it.
void LayoutEngine::logBroken(const NSLayoutConstraint& broken) const {
  const auto brokenItems = itemsOf(broken);
  std::vector<std::shared_ptr<NSLayoutConstraint>> candidates;
  // The candidates are everything this engine holds, plus below the constraints installed on each
  // broken item's view, or its guide's owner, and all their ancestors.
  for (const auto& [key, entry] : constraints_) {
    if (auto constraint = entry.constraint.lock()) {
      candidates.push_back(std::move(constraint));
    }
  }
  for (const NSObject* item : brokenItems) {
    std::shared_ptr<UIView> owner;
    const UIView* view = LayoutItem::asView(item);
    if (view == nullptr && item != nullptr) {
      owner = static_cast<const UILayoutGuide*>(item)->owningView();
      view = owner.get();
    }
    while (view != nullptr) {
      const auto& installed = view->constraints();
      candidates.insert(candidates.end(), installed.begin(), installed.end());
      owner = view->superview();
      view = owner.get();
    }
  }
  std::unordered_set<const NSLayoutConstraint*> listed{&broken};
  std::vector<const NSLayoutConstraint*> related{&broken};
  for (const auto& constraint : candidates) {
    // Duplicates from both sources are dropped by `listed`, and only required constraints are
    // named.
    if (!constraint->priority().isRequired() || listed.contains(constraint.get())) {
      continue;
    }
    const auto items = itemsOf(*constraint);
    // Dead items, read as nullptr, never count as shared.
    if (std::any_of(items.begin(), items.end(), [&](const NSObject* item) {
          return item != nullptr && std::find(brokenItems.begin(), brokenItems.end(), item) != brokenItems.end();
        })) {
      listed.insert(constraint.get());
      related.push_back(constraint.get());
    }
  }
  // The broken constraint is in the list too, and the whole list is sorted by activation order.
  std::sort(related.begin(), related.end(),
            [](const auto* first, const auto* second) { return first->activationOrder() < second->activationOrder(); });
  std::string message =
      "Unable to simultaneously satisfy constraints.\n"
      "\tProbably at least one of the constraints in the following list is one you don't want.\n(";
  for (const NSLayoutConstraint* constraint : related) {
    message += "\n    \"" + constraint->description() + "\"";
  }
  message += "\n)\n\nWill attempt to recover by breaking constraint \n" + broken.description();
  os_log("%{public}@", constraintLog(), OSLogType::error, {message});
}

// --- Solving and frames ------------------------------------------------------------

void LayoutEngine::update() {
  ++changes_;
  merged_.clear();
  solvesWhole_ = false;
  updateOnce();
  if (role_ == Role::island) {
    return;  // solved when measured
  }
  // The loop ends only when verifyIslands agrees. Once the round count reaches maximumMergeRounds,
  // every island is merged, and the next updateOnce brings their insides into this engine.
  for (int round = 1;; ++round) {
    settle();
    if (verifyIslands()) {
      break;
    }
    if (round == maximumMergeRounds) {
      mergeAllIslands();
    }
    updateOnce();  // the merged islands' insides come in
  }
  if (role_ != Role::island) {
    root_.constraintState_.engineDirty = false;
  }
}

void LayoutEngine::updateOnce() {
  deferredStays_.emplace();
  collectTree();
  // refreshIslands may change the tree, so the tree is collected again until it accepts it.
  while (!refreshIslands(islandRoots_)) {
    collectTree();
  }
  const auto desired = collectConstraints(islandRoots_);
  // Stale constraints go before items are refreshed, so removals of both kinds do not interleave
  // with new adds.
  purgeConstraints(desired);
  refreshItems();
  ensureRegistered(root_);
  if (role_ == Role::island && !islandWidth_) {
    // Constraints go in far cheaper with the width known; it gives way to any that refuses it.
    giveWidth(root_.bounds().size.width);
  }
  syncIslands(islandRoots_);
  // Computed over every wanted constraint, so a single exception clears it.
  translationInvariant_ = std::all_of(desired.begin(), desired.end(),
                                      [](const auto& constraint) { return isTranslationInvariant(*constraint); });
  for (const auto& constraint : desired) {
    everyItem(*constraint, [this](const NSObject* item) {
      // Every item here is live, since collectConstraints keeps only constraints whose items are
      // all alive and in the tree. Registering them first gives the constraint's variables their
      // internal constraints.
      ensureRegistered(const_cast<NSObject&>(*item));
      return true;
    });
    auto found = constraints_.find(constraint.get());
    if (found == constraints_.end()) {
      add(constraint);
    } else {
      refresh(found->second, constraint);
    }
  }
  // The stays of items registered during this update go in after all of its constraints.
  addDeferredStays();
}

// Edits of constraints inside islands reached the islands as they were made
// (LayoutIsland::noteConstantEdit): the islands that changed are measured
// again, and the solution checked as after an update.
bool LayoutEngine::applyConstantEdits(const std::vector<std::weak_ptr<NSLayoutConstraint>>& edited) {
  std::vector<std::pair<ConstraintEntry*, std::shared_ptr<NSLayoutConstraint>>> known;
  // Dead constraints are skipped. All edits are checked before any is applied, so a false answer
  // here leaves the solver unchanged.
  for (const auto& each : edited) {
    if (auto constraint = each.lock()) {
      const auto found = constraints_.find(constraint.get());
      if (found != constraints_.end()) {
        known.emplace_back(&found->second, std::move(constraint));
        continue;
      }
      const auto container = constraint->container();
      // An edit held neither here nor by an island this engine holds cannot be handled here.
      if (!container || islandHolding(*container) == nullptr) {
        return false;
      }
    }
  }
  for (const auto& [entry, constraint] : known) {
    refresh(*entry, constraint);
  }
  for (IslandEntry& entry : islands_) {
    if (entry.island->needsRefresh() && !entry.island->refresh()) {
      return false;
    }
  }
  if (islands_.empty() || role_ == Role::island) {
    return true;  // an island engine settles when measured
  }
  settle();
  return verifyIslands();
}

CGRect LayoutEngine::solvedFrame(const LayoutVariables& variables, const LayoutVariables& container,
                                 CGFloat scale) const {
  // islandOrigin_ offsets every value, container included, so it cancels in the relative origin
  // except through rounding.
  const CGFloat x = islandOrigin_.x + value(variables.x);
  const CGFloat y = islandOrigin_.y + value(variables.y);
  const CGFloat left = roundEdge(x, scale);
  const CGFloat top = roundEdge(y, scale);
  // Edges are rounded, not sizes: width is the rounded right edge less the rounded left. Two views
  // sharing an edge thus meet on the same pixel.
  const CGFloat right = roundEdge(x + value(variables.width), scale);
  const CGFloat bottom = roundEdge(y + value(variables.height), scale);
  const CGFloat containerLeft = roundEdge(islandOrigin_.x + value(container.x), scale);
  const CGFloat containerTop = roundEdge(islandOrigin_.y + value(container.y), scale);
  return {left - containerLeft, top - containerTop, right - left, bottom - top};
}

bool LayoutEngine::solutionIs(const CGRect& frame, const LayoutVariables& variables,
                              const LayoutVariables& container) const {
  constexpr CGFloat noise = 1e-6;
  // Unrounded values are compared, each within a millionth of a point.
  const CGFloat solved[] = {value(variables.x) - value(container.x), value(variables.y) - value(container.y),
                            value(variables.width), value(variables.height)};
  const CGFloat given[] = {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
  for (std::size_t index = 0; index < 4; ++index) {
    if (std::abs(solved[index] - given[index]) > noise) {
      return false;
    }
  }
  return true;
}

bool LayoutEngine::solutionKeepsRequiredConstraints() {
  // The check runs once per solver structure revision; a passing revision is not checked again.
  if (checkedRevision_ == solver_.structureRevision()) {
    return true;
  }
  const std::uint64_t revision = solver_.structureRevision();
  const SolverStatus status = solver_.checkSolution();
  // A changed revision during the check means the solver rebuilt and may have dropped constraints.
  if (solver_.structureRevision() != revision) {
    forgetLostConstraints();  // the solver rebuilt, and may have let some go
  }
  if (status != SolverStatus::ok) {
    const NSLayoutConstraint* broken = brokenRequiredConstraint();
    os_log("The layout solution breaks a required constraint; frames are left as they were: %{public}@",
           constraintLog(), OSLogType::fault, {broken != nullptr ? broken->description() : "one the engine adds"});
    // checkedRevision_ is left as it was, so the next call checks again.
    return false;
  }
  checkedRevision_ = solver_.structureRevision();
  return true;
}

bool LayoutEngine::applyFrames(std::vector<std::shared_ptr<UIView>>* resized) {
  if (resized != nullptr) {
    resized->insert(resized->end(), resizedAhead_.begin(), resizedAhead_.end());
  }
  // Views resized ahead are handed on and cleared even when the check below fails.
  resizedAhead_.clear();
  if (!solutionKeepsRequiredConstraints()) {
    return false;
  }
  assigningFrames_ = true;
  bool moved = false;
  // The display scale is the screen's, the same for the whole tree.
  const CGFloat scale = scaleFor(root_);
  // A copy is iterated, so changes to itemOrder_ while frames are being set cannot disturb the
  // loop.
  const auto order = itemOrder_;
  for (const NSObject* key : order) {
    auto found = items_.find(key);
    const auto item = found == items_.end() ? nullptr : found->second.item.lock();
    if (!item) {
      continue;
    }
    ItemEntry& entry = found->second;
    const LayoutVariables& variables = *entry.variables;
    if (UIView* view = entry.view) {
      CGRect current = view->frame();
      CGRect frame;
      if (entry.kind == ItemKind::root) {
        // An autoresizing root or an island root is left alone; any other root only takes its
        // solved size, keeping its origin.
        if (view->translatesAutoresizingMaskIntoConstraints() || role_ == Role::island) {
          continue;
        }
        frame = {current.origin, {roundEdge(value(variables.width), scale), roundEdge(value(variables.height), scale)}};
      } else {
        const LayoutVariables& container = view->superview()->layoutVariables();
        frame = solvedFrame(variables, container, scale);
        // A frame set by hand that the solution keeps stays as it was set:
        // rounded to pixels, it would leave the place its superview's layout
        // gives it, and that layout, run again, would set it back every pass.
        if (entry.kind == ItemKind::autoresizing && solutionIs(current, variables, container)) {
          frame = current;
        }
      }
      if (!nearlyEqual(frame, current)) {
        assignFrame(*view, frame);
        moved = true;
        if (const auto parent = view->superview()) {
          parent->setNeedsLayout();
        }
        // Only a width change is reported as resized, compared with the frame the view had before.
        if (resized != nullptr && view->frame().size.width != current.size.width) {
          resized->push_back(std::static_pointer_cast<UIView>(item));
        }
        // The frame is read back because assignFrame with a transform may not give exactly the
        // frame asked for.
        current = view->frame();
      }
      if (entry.kind == ItemKind::free) {
        // A free view's stays move to where it now is, so the next solve pulls toward the frame
        // actually shown.
        updateStays(entry, current);
      }
      entry.frame = current;
    } else if (entry.kind == ItemKind::free) {
      auto& guide = static_cast<UILayoutGuide&>(*item);
      const LayoutVariables& owner = guide.owningView()->layoutVariables();
      // Guide frames are unrounded and relative to the owning view; safe-area guides are not
      // written back.
      const CGRect frame{value(variables.x) - value(owner.x), value(variables.y) - value(owner.y),
                         value(variables.width), value(variables.height)};
      guide.setLayoutFrame(frame);
      updateStays(entry, frame);
    }
  }
  // Islands are laid out even when no frame here moved.
  moved = layOutIslands(resized) || moved;
  assigningFrames_ = false;
  return moved;
}

bool LayoutEngine::isRegistered(const NSObject& item) const {
  if (items_.contains(&item)) {
    return true;
  }
  const auto host = LayoutItem::hostView(item);
  // An item held by an island's engine counts as registered through that island.
  const IslandEntry* island = host ? islandHolding(*host) : nullptr;
  return island != nullptr && island->island->engine().isRegistered(item);
}

bool LayoutEngine::hasAmbiguousLayout(const NSObject& item) {
  const LayoutVariables* variables = LayoutItem::variables(item);
  if (variables == nullptr) {
    return false;
  }
  if (!items_.contains(&item)) {
    const auto host = LayoutItem::hostView(item);
    const IslandEntry* island = host ? islandHolding(*host) : nullptr;
    return island != nullptr && island->island->engine().hasAmbiguousLayout(item);
  }
  // The probe level sits above the stays, so a variable the constraints leave free moves under it.
  // A missing answer counts as not moving.
  const auto moves = [this](const Variable& variable) { return movesUnderProbe(variable, probeLevel).value_or(false); };
  return moves(variables->x) || moves(variables->y) || moves(variables->width) || moves(variables->height);
}

// --- Fitting ------------------------------------------------------------------------

bool LayoutEngine::resolveWidthDependentHeights() {
  bool changed = false;
  for (const NSObject* key : itemOrder_) {
    auto* view = LayoutItem::asView(const_cast<NSObject*>(key));
    if (view == nullptr) {
      continue;
    }
    // The height is asked for at the view's solved width, snapped; a view with no answer is
    // skipped.
    const auto height = view->intrinsicContentHeight(snapped(value(view->layoutVariables().width)));
    if (!height) {
      continue;
    }
    for (const std::size_t index : {std::size_t{2}, std::size_t{3}}) {
      const auto& constraint = view->constraintState_.contentSize[index];
      auto found = constraint ? constraints_.find(constraint.get()) : constraints_.end();
      // Constraints that are absent, unplaced, or already at this height are left alone, so the
      // answer is true only when some constant actually changed.
      if (found == constraints_.end() || !found->second.id || found->second.constant == *height) {
        continue;
      }
      found->second.constant = *height;
      solver_.setConstant(*found->second.id, -*height);
      changed = true;
    }
  }
  return changed;
}

CGSize LayoutEngine::fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
  // This engine is temporary: it never deactivates constraints and never writes frames. The size
  // read below is the unrounded solved size of the root.
  LayoutEngine engine(view, Role::fitting, Fitting{target, horizontal, vertical});
  engine.update();
  const LayoutVariables& variables = view.layoutVariables();
  return {engine.value(variables.width), engine.value(variables.height)};
}

}  // namespace platform
