// LayoutEngine's islands: finding them, measuring them into faces, checking
// the solution they give against the whole tree's, and laying out their
// insides; the rest of the engine is in LayoutEngine.cpp.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/LayoutEngine.h"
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
using solver::Variable;

bool islandsApart = true;

constexpr double fittingLevel = UILayoutPriority::fittingSizeLevel().rawValue;
// Just above the fitting level, below every priority a constraint can have
// above it: where an island's height is probed, and above that, where its
// width is let go to see what the inside would rather have.
const double islandProbeLevel = std::nextafter(fittingLevel, std::numeric_limits<double>::infinity());
const double islandWidthLevel = std::nextafter(islandProbeLevel, std::numeric_limits<double>::infinity());
// Solver noise in points, and in summed errors.
constexpr double lengthNoise = 1e-6;
constexpr double errorNoise = 1e-6;
// Measurements, then heights that follow widths, then faces again.
constexpr int maximumSettleRounds = 3;

using Errors = std::vector<std::pair<double, double>>;

bool noErrors(const Errors& errors) {
  return std::all_of(errors.begin(), errors.end(), [](const auto& level) { return level.second <= errorNoise; });
}

bool sameErrors(const Errors& first, const Errors& second) {
  return first.size() == second.size() &&
         std::equal(first.begin(), first.end(), second.begin(), [](const auto& mine, const auto& theirs) {
           return mine.first == theirs.first &&
                  std::abs(mine.second - theirs.second) <= errorNoise * std::max(1.0, mine.second);
         });
}

bool sameLength(double first, double second) {
  return std::abs(first - second) <= lengthNoise * std::max(1.0, std::abs(first));
}

}  // namespace

CGFloat LayoutEngine::snapped(double width) { return std::round(width / lengthNoise) * lengthNoise; }

void LayoutEngine::setSolvesIslandsApart(bool apart) { islandsApart = apart; }

bool LayoutEngine::isIslandRoot(const UIView& view) const {
  return islandsApart && !solvesWhole_ && view.constraintState_.crossings == 0 && !view.subviews().empty() &&
         !merged_.contains(&view);
}

// Moving every item of an island moves its constraints' positions alike only
// when their position terms cancel on each axis.
bool LayoutEngine::isTranslationInvariant(const NSLayoutConstraint& constraint) {
  double horizontal = 0;
  double vertical = 0;
  const auto add = [&](const NSLayoutAnchor& anchor, double factor) {
    for (const NSLayoutAnchorTerm& term : anchor.terms()) {
      switch (term.attribute) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::leading:
        case NSLayoutAttribute::trailing:
        case NSLayoutAttribute::centerX:
          horizontal += factor * term.coefficient;
          break;
        case NSLayoutAttribute::top:
        case NSLayoutAttribute::bottom:
        case NSLayoutAttribute::centerY:
        case NSLayoutAttribute::firstBaseline:
        case NSLayoutAttribute::lastBaseline:
          vertical += factor * term.coefficient;
          break;
        case NSLayoutAttribute::width:
        case NSLayoutAttribute::height:
        case NSLayoutAttribute::notAnAttribute:
          break;
      }
    }
  };
  add(*constraint.firstAnchor(), 1);
  if (constraint.secondAnchor()) {
    add(*constraint.secondAnchor(), -constraint.multiplier());
  }
  constexpr double noise = 1e-9;
  return std::abs(horizontal) < noise && std::abs(vertical) < noise;
}

bool LayoutEngine::refreshIslands(const std::vector<UIView*>& roots) {
  bool apart = true;
  for (UIView* root : roots) {
    auto& island = root->constraintState_.island;
    if (!island) {
      island = std::make_shared<LayoutIsland>(*root);
      root->countNewIslandInSubtree();
    }
    if (!island->refresh()) {
      merged_.insert(root);
      apart = false;
    }
  }
  return apart;
}

// An island that holds no constraint lays nothing out: its root is a plain
// leaf here, as its inside is to the whole tree.
void LayoutEngine::syncIslands(const std::vector<UIView*>& roots) {
  AddressSet<UIView>& wanted = viewsFound_;
  wanted.clear();
  for (UIView* root : roots) {
    if (!root->constraintState_.island->engine().isEmpty()) {
      wanted.insert(root);
    }
  }
  std::vector<IslandEntry>& kept = keptIslands_;
  kept.clear();
  for (IslandEntry& entry : islands_) {
    if (wanted.contains(entry.root) && entry.island == entry.root->constraintState_.island) {
      kept.push_back(std::move(entry));
    } else if (entry.face) {
      solver_.removeConstraint(*entry.face);
    }
  }
  islandIndex_.clear();
  for (std::size_t index = 0; index < kept.size(); ++index) {
    islandIndex_.emplace(kept[index].root, index);
  }
  islands_.clear();
  for (UIView* root : roots) {
    if (!wanted.contains(root)) {
      continue;
    }
    const auto found = islandIndex_.find(root);
    if (found != islandIndex_.end()) {
      islands_.push_back(std::move(kept[found->second]));
      continue;
    }
    IslandEntry entry;
    entry.root = root;
    entry.island = root->constraintState_.island;
    ensureRegistered(*root);
    const auto& last = entry.island->lastMeasurement();
    pinFace(entry, last ? last->height : root->bounds().size.height);
    islands_.push_back(std::move(entry));
  }
  kept.clear();
  islandIndex_.clear();
  for (std::size_t index = 0; index < islands_.size(); ++index) {
    islandIndex_.emplace(islands_[index].root, index);
  }
}

void LayoutEngine::pinFace(IslandEntry& entry, CGFloat height) {
  auto added =
      solver_.addConstraint(Constraint(Expression(entry.root->layoutVariables().height) - height, Relation::equal));
  entry.face = added.isSuccess() ? std::optional(added.value()) : std::nullopt;
  entry.faceHeight = height;
  entry.faceHolds = added.isSuccess();
}

void LayoutEngine::settle() {
  for (int round = 0; round < maximumSettleRounds; ++round) {
    // The faces take their new heights together: a chain of rows moves once.
    std::vector<std::pair<ConstraintId, double>> heights;
    std::vector<IslandEntry*> measured;
    for (IslandEntry& entry : islands_) {
      if (!entry.face) {
        continue;
      }
      const auto& measurement = entry.island->measure(snapped(value(entry.root->layoutVariables().width)), layingOut_);
      if (measurement.height != entry.faceHeight) {
        entry.faceHeight = measurement.height;
        heights.emplace_back(*entry.face, -measurement.height);
        measured.push_back(&entry);
      }
    }
    const std::vector<SolverStatus> statuses = solver_.setConstants(heights);
    for (std::size_t index = 0; index < measured.size(); ++index) {
      measured[index]->faceHolds = statuses[index] == SolverStatus::ok;
    }
    bool changed = !heights.empty();
    // A fitting or island engine is asked for sizes, not frames: heights
    // that follow widths are taken at the solved widths at once.
    if (role_ != Role::tree && round < 2) {
      changed = resolveWidthDependentHeights() || changed;
    }
    if (!changed) {
      return;
    }
  }
}

// The solution is the whole tree's above the fitting level when what this
// engine's own system breaks there the faces did not force, and every
// island got, at no cost of its own, the height it decides. When the faces
// may have forced a break, every island is merged.
bool LayoutEngine::verifyIslands() {
  if (islands_.empty()) {
    return true;
  }
  if (!noErrors(solver_.errorsAbove(fittingLevel)) && !facesForceNothing()) {
    mergeAllIslands();
    return false;
  }
  bool exact = true;
  for (IslandEntry& entry : islands_) {
    const LayoutVariables& variables = entry.root->layoutVariables();
    const auto& measurement = entry.island->measure(snapped(value(variables.width)), layingOut_);
    const bool heightDecided = measurement.exact || (measurement.keepsRequired && fixesHeight(*entry.root));
    const bool holds = entry.face && entry.faceHolds && solver_.hasConstraint(*entry.face) && heightDecided &&
                       sameLength(measurement.height, entry.faceHeight) &&
                       sameLength(value(variables.height), measurement.height) &&
                       (measurement.breaksNothing || fixesWidth(*entry.root) || entry.island->widthFree());
    if (!holds) {
      merged_.insert(entry.root);
      if (!measurement.exact) {
        // What the island's own engine merged is merged here at once, rather
        // than found again one level a round.
        const auto& inside = entry.island->engine().merged_;
        merged_.insert(inside.begin(), inside.end());
      }
      exact = false;
    }
  }
  return exact;
}

// Whether this engine's system breaks as much above the fitting level with
// every island's height free (pulled to its face just above that level) as
// with the faces pinned: then no face forced a break, level by level.
bool LayoutEngine::facesForceNothing() {
  std::vector<ConstraintId> faces;
  for (const IslandEntry& entry : islands_) {
    if (!entry.face || !entry.faceHolds) {
      return false;
    }
    faces.push_back(*entry.face);
  }
  const Errors pinned = solver_.errorsAbove(islandProbeLevel);
  solver_.removeConstraints(faces);
  std::vector<ConstraintId> pulls;
  bool pulled = true;
  for (const IslandEntry& entry : islands_) {
    const auto pull =
        solver_.addConstraint(Constraint(Expression(entry.root->layoutVariables().height) - entry.faceHeight,
                                         Relation::equal, Strength{islandProbeLevel}));
    if (pull.isSuccess()) {
      pulls.push_back(pull.value());
    } else {
      pulled = false;
    }
  }
  const bool same = pulled && sameErrors(solver_.errorsAbove(islandProbeLevel), pinned);
  solver_.removeConstraints(pulls);
  for (IslandEntry& entry : islands_) {
    pinFace(entry, entry.faceHeight);
  }
  return same;
}

void LayoutEngine::mergeAllIslands() { solvesWhole_ = true; }

bool LayoutEngine::layOutIslands(std::vector<std::shared_ptr<UIView>>* resized) {
  bool moved = false;
  for (IslandEntry& entry : islands_) {
    const LayoutVariables& variables = entry.root->layoutVariables();
    const CGPoint origin{islandOrigin_.x + value(variables.x), islandOrigin_.y + value(variables.y)};
    moved = entry.island->layOut(origin, snapped(value(variables.width)), resized) || moved;
  }
  return moved;
}

const LayoutEngine::IslandEntry* LayoutEngine::islandHolding(const UIView& view) const {
  if (islands_.empty()) {
    return nullptr;
  }
  for (const UIView* each = &view; each != nullptr && each != &root_; each = each->superview().get()) {
    if (const auto found = islandIndex_.find(each); found != islandIndex_.end()) {
      return &islands_[found->second];
    }
  }
  return nullptr;
}

// --- The engine of an island ---------------------------------------------------------

LayoutIsland::Measurement LayoutEngine::measureIsland(CGFloat width, LayoutEngine* layingOut) {
  // Islands inside are measured for the same engine, and only meanwhile.
  layingOut_ = layingOut;
  const LayoutIsland::Measurement measurement = measureInside(width);
  layingOut_ = nullptr;
  return measurement;
}

// The width is required while measuring: a width left to a pull would
// cost the solver far more on long chains, and most insides cost nothing
// at the width they are given.
LayoutIsland::Measurement LayoutEngine::measureInside(CGFloat width) {
  const LayoutVariables& root = root_.layoutVariables();
  restAtRootHeight();
  if (!giveWidth(width)) {
    return {width, value(root.height), false};  // the inside cannot take the width at all
  }
  for (int round = 1;; ++round) {
    settle();
    if (verifyIslands()) {
      break;
    }
    if (round == maximumMergeRounds) {
      mergeAllIslands();
    }
    updateOnce();
  }
  const bool keepsRequired = solutionKeepsRequiredConstraints();
  const UIViewAutoresizing mask = root_.autoresizingMask();
  if (root_.translatesAutoresizingMaskIntoConstraints() && !mask.contains(UIViewAutoresizing::flexibleWidth()) &&
      !mask.contains(UIViewAutoresizing::flexibleHeight())) {
    // The engine above fixes the size by the mask: what the inside would
    // rather have is not asked, so the probes are spared.
    return {.width = width, .height = value(root.height), .keepsRequired = keepsRequired};
  }
  const bool breaksNothing = noErrors(solver_.errorsAbove(fittingLevel));
  const bool exact = keepsRequired && decidesHeight();
  return {.width = width,
          .height = value(root.height),
          .exact = exact,
          .keepsRequired = keepsRequired,
          .mayTakeAnyWidth = true,
          .breaksNothing = breaksNothing};
}

// Asked of the state the last measurement left, at its width.
bool LayoutEngine::takesAnyWidth(CGFloat width) {
  return islands_.empty() && widthCostsNothing(width, solver_.errorsAbove(fittingLevel));
}

// Whether the inside, with its width let go just above the fitting level,
// would break its constraints as much as at `width`, level by level.
bool LayoutEngine::widthCostsNothing(CGFloat width, const std::vector<std::pair<double, double>>& errors) {
  solver_.removeConstraint(*std::exchange(islandWidth_, std::nullopt));
  const auto pull = solver_.addConstraint(
      Constraint(Expression(root_.layoutVariables().width) - width, Relation::equal, Strength{islandWidthLevel}));
  const bool same = pull.isSuccess() && sameErrors(solver_.errorsAbove(islandWidthLevel), errors);
  if (pull.isSuccess()) {
    solver_.removeConstraint(pull.value());
  }
  return giveWidth(width) && same;
}

// What the engine pins itself (an island's given width, the islands'
// faces) yields to a constraint of the tree that refuses it, the faces of the
// constraint's own items first: the islands that lost their face are merged
// when the solution is checked. True when something gave way.
bool LayoutEngine::giveWay(const NSLayoutConstraint* constraint) {
  if (islandWidth_) {
    solver_.removeConstraint(*std::exchange(islandWidth_, std::nullopt));
    return true;
  }
  bool gaveWay = false;
  const auto dropFace = [&](IslandEntry& entry) {
    if (entry.face) {
      solver_.removeConstraint(*std::exchange(entry.face, std::nullopt));
      entry.faceHolds = false;
      gaveWay = true;
    }
  };
  for (const auto* anchor : {constraint ? constraint->firstAnchor().get() : nullptr,
                             constraint ? constraint->secondAnchor().get() : nullptr}) {
    for (const NSLayoutAnchorTerm& term : anchor ? anchor->terms() : std::vector<NSLayoutAnchorTerm>{}) {
      const auto item = term.item.lock();
      if (const auto found = islandIndex_.find(LayoutItem::asView(item.get())); found != islandIndex_.end()) {
        dropFace(islands_[found->second]);
      }
    }
  }
  if (!gaveWay) {
    std::for_each(islands_.begin(), islands_.end(), dropFace);
  }
  return gaveWay;
}

bool LayoutEngine::giveWidth(CGFloat width) {
  if (islandWidth_) {
    return solver_.setConstant(*islandWidth_, -width) == SolverStatus::ok;
  }
  auto added =
      solver_.addEditedConstraint(Constraint(Expression(root_.layoutVariables().width) - width, Relation::equal));
  if (added.isSuccess()) {
    islandWidth_ = added.value();
  }
  return added.isSuccess();
}

// Whether only required constraints decide the view's width here: it keeps
// its width by its mask, the solution pins it by required constraints
// alone, or a probe just below required cannot move it either way. Asked
// before an island's own probe of whether any width is free to it: an
// engine mostly fixes the width of what it stacks, and its probe costs less
// than the island's.
bool LayoutEngine::fixesWidth(const UIView& view) {
  const Variable& width = view.layoutVariables().width;
  const double justBelowRequired = std::nextafter(1000.0, 0.0);
  return keepsLengthByMask(view, UIViewAutoresizing::flexibleWidth()) ||
         solver_.isPinnedAbove(width, justBelowRequired) || !movesUnderProbe(width, justBelowRequired).value_or(true);
}

// Whether a required constraint of this engine's own fixes the view's
// height to a constant: its island's face then pins nothing the engine
// does not already.
bool LayoutEngine::fixesHeight(const UIView& view) const {
  return keepsLengthByMask(view, UIViewAutoresizing::flexibleHeight());
}

// Whether the view keeps a length by its autoresizing mask here, which
// then ties it to a constant (`flexible` not in the mask).
bool LayoutEngine::keepsLengthByMask(const UIView& view, UIViewAutoresizing flexible) const {
  const auto found = items_.find(&view);
  return found != items_.end() && found->second.kind == ItemKind::autoresizing &&
         !found->second.mask.contains(flexible);
}

// Whether any height other than the solved one costs more above the fitting
// level: the solution tells it where the height's every move costs there,
// and a probe just above the level tries to move it either way otherwise.
bool LayoutEngine::decidesHeight() {
  const Variable& height = root_.layoutVariables().height;
  return solver_.isPinnedAbove(height, islandProbeLevel) || !movesUnderProbe(height, islandProbeLevel).value_or(true);
}

// A probe leaves the constraints as it found them: a solution found sound
// before it stays so, as after an edited constant, unless numerical trouble
// made the solver rebuild or let something go meanwhile. Islands probe on
// every measurement, and the check walks every constraint.
std::optional<bool> LayoutEngine::movesUnderProbe(const Variable& variable, double level) {
  const bool checked = checkedRevision_ == solver_.structureRevision();
  const std::uint64_t trouble = solver_.troubleCount();
  const double current = value(variable);
  const auto probe =
      solver_.addConstraint(Constraint(Expression(variable) - (current + 1), Relation::equal, Strength{level}));
  if (probe.isFailure()) {
    return std::nullopt;
  }
  bool moves = !sameLength(value(variable), current);
  if (!moves) {
    solver_.setConstant(probe.value(), -(current - 1));
    moves = !sameLength(value(variable), current);
  }
  solver_.removeConstraint(probe.value());
  if (checked && solver_.troubleCount() == trouble) {
    checkedRevision_ = solver_.structureRevision();
  }
  return moves;
}

// An inside that does not decide the root's height leaves it where the
// root is now: after the engine above gave the root another height, that one.
void LayoutEngine::restAtRootHeight() {
  ItemEntry& entry = items_.at(&root_);
  const CGFloat height = root_.bounds().size.height;
  if (entry.frame.size.height != height) {
    solver_.setConstant(entry.internal[2], -height);
    entry.frame.size.height = height;
  }
}

bool LayoutEngine::layOutIsland(CGPoint origin, std::vector<std::shared_ptr<UIView>>* resized) {
  islandOrigin_ = origin;
  return applyFrames(resized);
}

bool LayoutEngine::layOutIslandAhead(CGPoint origin, LayoutEngine& layingOut) {
  const bool assigning = std::exchange(layingOut.assigningFrames_, true);
  const bool moved = layOutIsland(origin, &layingOut.resizedAhead_);
  layingOut.assigningFrames_ = assigning;
  return moved;
}

}  // namespace platform
