/*
 * Turns anchors into constraints, offset anchors and log text. An anchor is a list of weighted
 * terms (item, attribute, coefficient), and every relation funnels into constraintTo, which checks
 * that left/right and leading/trailing are not mixed before making the constraint. offsetTerms
 * builds the terms of a distance between two anchors under the same check, and description renders
 * any term list for logs.
 */
#include "platform/uikit/layout/NSLayoutAnchor.h"

#include <algorithm>

#include "platform/foundation/NSException.h"
#include "platform/uikit/layout/LayoutItem.h"

namespace platform {
namespace {

bool isLeftOrRight(NSLayoutAttribute attribute) {
  return attribute == NSLayoutAttribute::left || attribute == NSLayoutAttribute::right;
}

bool isLeadingOrTrailing(NSLayoutAttribute attribute) {
  return attribute == NSLayoutAttribute::leading || attribute == NSLayoutAttribute::trailing;
}

// Left/right and leading/trailing mean different things in right-to-left
// layouts; the platform refuses to relate one to the other.
void refuseMixedDirections(const std::vector<const NSLayoutAnchor*>& anchors) {
  // The flags gather over every term of every anchor given, so relating a left anchor to a leading
  // one sets both and raises, while leading to trailing sets only one and passes.
  bool absolute = false;
  bool directional = false;
  for (const NSLayoutAnchor* anchor : anchors) {
    for (const NSLayoutAnchorTerm& term : anchor->terms()) {
      absolute = absolute || isLeftOrRight(term.attribute);
      directional = directional || isLeadingOrTrailing(term.attribute);
    }
  }
  if (absolute && directional) {
    NSException{std::string(NSInvalidArgumentException),
                "A constraint cannot be made between a leading/trailing attribute and a right/left attribute. "
                "Use leading/trailing for both or neither."}
        .raise();
  }
}

std::string attributeName(NSLayoutAttribute attribute) {
  switch (attribute) {
    case NSLayoutAttribute::left:
      return "left";
    case NSLayoutAttribute::right:
      return "right";
    case NSLayoutAttribute::top:
      return "top";
    case NSLayoutAttribute::bottom:
      return "bottom";
    case NSLayoutAttribute::leading:
      return "leading";
    case NSLayoutAttribute::trailing:
      return "trailing";
    case NSLayoutAttribute::width:
      return "width";
    case NSLayoutAttribute::height:
      return "height";
    case NSLayoutAttribute::centerX:
      return "centerX";
    case NSLayoutAttribute::centerY:
      return "centerY";
    case NSLayoutAttribute::lastBaseline:
      return "lastBaseline";
    case NSLayoutAttribute::firstBaseline:
      return "firstBaseline";
    case NSLayoutAttribute::notAnAttribute:
      break;
  }
  // notAnAttribute, and any value outside the listed cases, falls through to this name.
  return "notAnAttribute";
}

}  // namespace

// Null when the anchor has no terms or its first item is gone; for an offset anchor the first term
// comes from the far anchor, since offsetTerms puts those terms first.
std::shared_ptr<NSObject> NSLayoutAnchor::item() const { return terms_.empty() ? nullptr : terms_.front().item.lock(); }

NSLayoutAttribute NSLayoutAnchor::attribute() const {
  // An offset anchor, having two or more terms, reports notAnAttribute here.
  return terms_.size() == 1 ? terms_.front().attribute : NSLayoutAttribute::notAnAttribute;
}

std::string NSLayoutAnchor::description() const {
  std::string text;
  for (const NSLayoutAnchorTerm& term : terms_) {
    if (!text.empty()) {
      // Only signs are printed, never the coefficient's size, and the first term's sign is
      // dropped: an offset from a.top to b.bottom holds b.bottom (+1) and a.top (−1) and reads
      // "b.bottom - a.top".
      text += term.coefficient < 0 ? " - " : " + ";
    }
    const auto item = term.item.lock();
    text += (item ? LayoutItem::shortDescription(*item) : std::string("(nil)")) + "." + attributeName(term.attribute);
  }
  // Parentheses mark a multi-term anchor so that it reads as one quantity inside a constraint's
  // text.
  return terms_.size() > 1 ? "(" + text + ")" : text;
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintTo(NSLayoutRelation relation,
                                                                 const std::shared_ptr<NSLayoutAnchor>& other,
                                                                 CGFloat multiplier, CGFloat constant) const {
  // A null `other` is a constraint to a constant, which has no second anchor to compare directions
  // with.
  if (other) {
    refuseMixedDirections({this, other.get()});
  }
  // The cast drops the const that this const method puts on the anchor, so the constraint can take
  // the anchor as its first item.
  return make<NSLayoutConstraint>(std::const_pointer_cast<NSLayoutAnchor>(sharedFrom(this)), relation, other,
                                  multiplier, constant);
}

std::vector<NSLayoutAnchorTerm> NSLayoutAnchor::offsetTerms(const NSLayoutAnchor& other) const {
  // The result is other minus this: the far anchor's terms keep their coefficients, and this
  // anchor's follow negated, e.g. from a.left to b.right gives b.right (+1) and a.left (−1).
  refuseMixedDirections({this, &other});
  std::vector<NSLayoutAnchorTerm> terms = other.terms_;
  // Each term is copied, so negating it leaves this anchor's own terms untouched.
  for (NSLayoutAnchorTerm term : terms_) {
    term.coefficient = -term.coefficient;
    terms.push_back(term);
  }
  return terms;
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToAnchor(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat constant) const {
  // Every non-multiplier form passes a multiplier of 1; only the ...Multiplier forms pass their
  // own.
  return constraintTo(NSLayoutRelation::equal, anchor, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintLessThanOrEqualToAnchor(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat constant) const {
  return constraintTo(NSLayoutRelation::lessThanOrEqual, anchor, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintGreaterThanOrEqualToAnchor(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat constant) const {
  return constraintTo(NSLayoutRelation::greaterThanOrEqual, anchor, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToAnchorMultiplier(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant) const {
  return constraintTo(NSLayoutRelation::equal, anchor, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintLessThanOrEqualToAnchorMultiplier(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant) const {
  return constraintTo(NSLayoutRelation::lessThanOrEqual, anchor, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintGreaterThanOrEqualToAnchorMultiplier(
    const std::shared_ptr<NSLayoutDimension>& anchor, CGFloat multiplier, CGFloat constant) const {
  return constraintTo(NSLayoutRelation::greaterThanOrEqual, anchor, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToConstant(CGFloat constant) const {
  // The constant forms pass no anchor, so they skip the direction check and relate the dimension
  // to `constant` alone.
  return constraintTo(NSLayoutRelation::equal, nullptr, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintLessThanOrEqualToConstant(CGFloat constant) const {
  return constraintTo(NSLayoutRelation::lessThanOrEqual, nullptr, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintGreaterThanOrEqualToConstant(CGFloat constant) const {
  return constraintTo(NSLayoutRelation::greaterThanOrEqual, nullptr, 1, constant);
}

}  // namespace platform
