/*
 * Keeps an ordered list of arranged views and turns it into ordinary layout constraints between
 * those views and the stack. Every mutator edits the list or a setting and then only marks the
 * view as needing a constraint update. updateConstraints then deactivates the previous set, builds
 * a new one with arrangement for the current axis, and activates it. arrangement serves either
 * axis through a table of anchor accessors. It pins the visible views end to end along the axis by
 * the distribution and places each across it by the alignment.
 */
#include "platform/uikit/layout/UIStackView.h"

#include <algorithm>

#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {

// The anchors of one axis: along the line, across it, and the two sizes.
template <typename Along, typename Across>
struct UIStackView::Anchors {
  using Source = LayoutAnchorSource<UIView>;
  // Pointers to anchor accessors of LayoutAnchorSource<UIView>, called on the stack or on an
  // arranged view, so one arrangement body serves both axes: horizontal maps start to leading and
  // across to top, vertical maps start to top and across to leading.
  std::shared_ptr<Along> (Source::*start)() const;
  std::shared_ptr<Along> (Source::*end)() const;
  std::shared_ptr<Along> (Source::*center)() const;
  std::shared_ptr<Across> (Source::*acrossStart)() const;
  std::shared_ptr<Across> (Source::*acrossEnd)() const;
  std::shared_ptr<Across> (Source::*acrossCenter)() const;
  std::shared_ptr<NSLayoutDimension> (Source::*size)() const;
  std::shared_ptr<NSLayoutDimension> (Source::*acrossSize)() const;
};

// Adds each view in turn, so the arranged order follows the vector; insertArrangedSubview skips
// null entries.
std::shared_ptr<UIStackView> UIStackView::withArrangedSubviews(const std::vector<std::shared_ptr<UIView>>& views) {
  auto stack = make<UIStackView>();
  for (const auto& view : views) {
    stack->addArrangedSubview(view);
  }
  return stack;
}

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) {
  insertArrangedSubview(view, arranged_.size());
}

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
  // A null view or the stack itself is ignored.
  if (!view || view.get() == this) {
    return;
  }
  // Removing the view first turns inserting an already arranged view into a move: with [A, B, C],
  // inserting A at 2 erases it to give [B, C], then places it at 2, giving [B, C, A].
  std::erase(arranged_, view);
  if (view->superview().get() != this) {
    addSubview(view);
  }
  // The arrangement's constraints position the view, so its autoresizing mask must not also be
  // turned into constraints.
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The index is clamped to the list as it stands after the erase, so an index past the end
  // appends.
  arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(std::min(index, arranged_.size())), view);
  setNeedsUpdateConstraints();
}

void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
  // A view not on the list causes no update.
  if (std::erase(arranged_, view) > 0) {
    setNeedsUpdateConstraints();
  }
}

void UIStackView::willRemoveSubview(const std::shared_ptr<UIView>& subview) {
  UIView::willRemoveSubview(subview);
  // The base behavior runs first; the arranged list then drops the view, so no constraint is built
  // for a view leaving the stack.
  removeArrangedSubview(subview);
}

void UIStackView::subviewDidChangeHidden(UIView& subview) {
  // Only an arranged view's visibility affects the line; other subviews are ignored.
  if (std::any_of(arranged_.begin(), arranged_.end(), [&](const auto& each) { return each.get() == &subview; })) {
    setNeedsUpdateConstraints();
  }
}

// The setters do not compare with the old value: each one marks an update.
void UIStackView::setAxis(UILayoutConstraintAxis axis) {
  axis_ = axis;
  setNeedsUpdateConstraints();
}

void UIStackView::setSpacing(CGFloat spacing) {
  spacing_ = spacing;
  setNeedsUpdateConstraints();
}

void UIStackView::setAlignment(UIStackViewAlignment alignment) {
  alignment_ = alignment;
  setNeedsUpdateConstraints();
}

void UIStackView::setDistribution(UIStackViewDistribution distribution) {
  distribution_ = distribution;
  setNeedsUpdateConstraints();
}

void UIStackView::updateConstraints() {
  // The previous set is deactivated before the new one is built, so the old and rebuilt
  // constraints are never active together.
  NSLayoutConstraint::deactivateConstraints(constraints_);
  using Source = LayoutAnchorSource<UIView>;
  if (axis_ == UILayoutConstraintAxis::horizontal) {
    constraints_ = arrangement(Anchors<NSLayoutXAxisAnchor, NSLayoutYAxisAnchor>{
        &Source::leadingAnchor, &Source::trailingAnchor, &Source::centerXAnchor, &Source::topAnchor,
        &Source::bottomAnchor, &Source::centerYAnchor, &Source::widthAnchor, &Source::heightAnchor});
  } else {
    constraints_ = arrangement(Anchors<NSLayoutYAxisAnchor, NSLayoutXAxisAnchor>{
        &Source::topAnchor, &Source::bottomAnchor, &Source::centerYAnchor, &Source::leadingAnchor,
        &Source::trailingAnchor, &Source::centerXAnchor, &Source::heightAnchor, &Source::widthAnchor});
  }
  NSLayoutConstraint::activateConstraints(constraints_);
  // The base class runs after the stack's own constraints are active.
  UIView::updateConstraints();
}

template <typename Along, typename Across>
std::vector<std::shared_ptr<NSLayoutConstraint>> UIStackView::arrangement(const Anchors<Along, Across>& anchors) const {
  std::vector<std::shared_ptr<UIView>> visible;
  // Hidden views drop out here, and the spacing next to them goes with them.
  std::copy_if(arranged_.begin(), arranged_.end(), std::back_inserter(visible),
               [](const auto& view) { return !view->isHidden(); });
  std::vector<std::shared_ptr<NSLayoutConstraint>> made;
  // With nothing visible the stack gets no constraints at all, and an empty set replaces the
  // deactivated one.
  if (visible.empty()) {
    return made;
  }
  const UIView& stack = *this;
  // Sets the priority while the constraint is still inactive, so setPriority's check on switching
  // between required and optional never fires here.
  const auto with = [&made](std::shared_ptr<NSLayoutConstraint> constraint, UILayoutPriority priority) {
    constraint->setPriority(priority);
    made.push_back(std::move(constraint));
  };
  const UILayoutPriority required = UILayoutPriority::required();

  // Along the axis: the line fills the stack from end to end.
  with(((*visible.front()).*anchors.start)()->constraintEqualToAnchor((stack.*anchors.start)()), required);
  // With one visible view, both ends pin that view and the loop below adds nothing.
  with(((*visible.back()).*anchors.end)()->constraintEqualToAnchor((stack.*anchors.end)()), required);
  for (std::size_t index = 1; index < visible.size(); ++index) {
    const UIView& previous = *visible[index - 1];
    const UIView& next = *visible[index];
    switch (distribution_) {
      case UIStackViewDistribution::fill:
      case UIStackViewDistribution::fillEqually:
      case UIStackViewDistribution::fillProportionally:
        // Each start sits exactly spacing after the previous end; lengths are left to the views
        // except in the two fill variants below.
        with((next.*anchors.start)()->constraintEqualToAnchor((previous.*anchors.end)(), spacing_), required);
        break;
      case UIStackViewDistribution::equalSpacing: {
        // gap is an anchor for the distance from the previous end to the next start. With three
        // views, the first gap must be at least spacing, and the second must be at least spacing
        // and equal to the first, so all gaps come out the same.
        const auto gap = (previous.*anchors.end)()->anchorWithOffsetToAnchor((next.*anchors.start)());
        with(gap->constraintGreaterThanOrEqualToConstant(spacing_), required);
        if (index > 1) {
          const auto firstGap =
              ((*visible[0]).*anchors.end)()->anchorWithOffsetToAnchor(((*visible[1]).*anchors.start)());
          with(gap->constraintEqualToAnchor(firstGap), required);
        }
        break;
      }
      case UIStackViewDistribution::equalCentering: {
        with((next.*anchors.start)()->constraintGreaterThanOrEqualToAnchor((previous.*anchors.end)(), spacing_),
             required);
        if (index > 1) {
          const auto step = (previous.*anchors.center)()->anchorWithOffsetToAnchor((next.*anchors.center)());
          const auto firstStep =
              ((*visible[0]).*anchors.center)()->anchorWithOffsetToAnchor(((*visible[1]).*anchors.center)());
          // Centers are spaced evenly at 999, below required, so the spacing minimum wins when
          // both cannot hold.
          with(step->constraintEqualToAnchor(firstStep), UILayoutPriority(999));
        }
        break;
      }
    }
    if (distribution_ == UIStackViewDistribution::fillEqually) {
      // Every later view's length is tied to the first visible view's, so all end up equal.
      with((next.*anchors.size)()->constraintEqualToAnchor(((*visible.front()).*anchors.size)()), required);
    }
    if (distribution_ == UIStackViewDistribution::fillProportionally) {
      const bool horizontal = axis_ == UILayoutConstraintAxis::horizontal;
      const CGSize first = visible.front()->intrinsicContentSize();
      const CGSize own = next.intrinsicContentSize();
      const CGFloat firstLength = horizontal ? first.width : first.height;
      const CGFloat ownLength = horizontal ? own.width : own.height;
      // Lengths come from intrinsic sizes along the axis: a first view 50 wide and a next view 100
      // wide give a multiplier of 2, making the next view twice the first. A view with no positive
      // length is skipped, which also keeps firstLength from being a zero divisor, and at 999 the
      // proportion yields to required constraints.
      if (firstLength > 0 && ownLength > 0) {
        with((next.*anchors.size)()->constraintEqualToAnchorMultiplier(((*visible.front()).*anchors.size)(),
                                                                       ownLength / firstLength),
             UILayoutPriority(999));
      }
    }
  }

  // Across the axis: each view by the alignment; short of filling, the
  // stack is pulled down to its largest view.
  const bool pinStart = alignment_ == UIStackViewAlignment::fill || alignment_ == UIStackViewAlignment::leading ||
                        alignment_ == UIStackViewAlignment::firstBaseline;
  // Fill pins both edges, leading/top and firstBaseline pin only the start, trailing/bottom and
  // lastBaseline pin only the end, and center pins neither.
  const bool pinEnd = alignment_ == UIStackViewAlignment::fill || alignment_ == UIStackViewAlignment::trailing ||
                      alignment_ == UIStackViewAlignment::lastBaseline;
  for (const auto& view : visible) {
    const auto viewStart = ((*view).*anchors.acrossStart)();
    const auto viewEnd = ((*view).*anchors.acrossEnd)();
    const auto stackStart = (stack.*anchors.acrossStart)();
    const auto stackEnd = (stack.*anchors.acrossEnd)();
    // Center adds the center equality and relies on the two inequalities below to keep the view
    // within the stack.
    if (alignment_ == UIStackViewAlignment::center) {
      with(((*view).*anchors.acrossCenter)()->constraintEqualToAnchor((stack.*anchors.acrossCenter)()), required);
    }
    // An unpinned edge becomes an inequality that keeps the view inside the stack.
    with(pinStart ? viewStart->constraintEqualToAnchor(stackStart)
                  : viewStart->constraintGreaterThanOrEqualToAnchor(stackStart),
         required);
    with(pinEnd ? viewEnd->constraintEqualToAnchor(stackEnd) : viewEnd->constraintLessThanOrEqualToAnchor(stackEnd),
         required);
  }
  if (alignment_ != UIStackViewAlignment::fill) {
    // Priority 49 is just below fittingSizeLevel (50). The stack's cross size is pulled toward 0
    // and stopped by the inequalities, so views 20 and 30 high in a top-aligned horizontal stack
    // give it a height of 30.
    with((stack.*anchors.acrossSize)()->constraintEqualToConstant(0), UILayoutPriority(49));
  }
  return made;
}

}  // namespace platform
