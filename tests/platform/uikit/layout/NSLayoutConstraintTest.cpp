/*
 * Exercises the constraint objects themselves: where activation installs them, how they read back
 * and describe themselves, and which misuses raise platform exceptions. raisedBy runs an action
 * under a FatalErrorTrap and returns the exception name, which lets each misuse be compared by
 * name. lists checks whether a constraint is in a view's constraints(). The fixture builds a
 * two-branch view tree with a layout guide on the root. Later tests cover content-size constraints
 * and which constraints a hierarchy change or a released item drops.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/NSContentSizeLayoutConstraint.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/FatalErrorTrap.h"

namespace platform {
namespace {

using morvik::testing::FatalErrorTrap;
using morvik::testing::NSExceptionRaised;

// The name of the platform exception `action` raises, or "" when it raises none.
std::string raisedBy(const std::function<void()>& action) {
  // The trap is in scope while the action runs, so a platform exception arrives at the catch below
  // as NSExceptionRaised.
  FatalErrorTrap trap;
  try {
    action();
  } catch (const NSExceptionRaised& raised) {
    return raised.exception.name;
  }
  // The empty string stands for "nothing raised", and callers compare against it.
  return "";
}

// Matches by shared_ptr identity, not by an equal equation.
bool lists(const UIView& view, const std::shared_ptr<NSLayoutConstraint>& constraint) {
  const auto& installed = view.constraints();
  return std::find(installed.begin(), installed.end(), constraint) != installed.end();
}

class LabelLikeView : public UIView {
public:
  // A fixed intrinsic size of 140 by 21, which the content-size constraints below use as their
  // constants.
  CGSize intrinsicContentSize() const override { return {140, 21}; }
};

// root ─┬─ left ─── leftChild
//       └─ right ── rightChild
class NSLayoutConstraintTest : public ::testing::Test {
protected:
  // The guide is added to root, so constraints naming the guide are placed as if they named root.
  NSLayoutConstraintTest() {
    root->addSubview(left);
    root->addSubview(right);
    left->addSubview(leftChild);
    right->addSubview(rightChild);
    root->addLayoutGuide(guide);
  }

  std::shared_ptr<UIView> root = make<UIView>(CGRect{0, 0, 400, 400});
  std::shared_ptr<UIView> left = make<UIView>();
  std::shared_ptr<UIView> right = make<UIView>();
  std::shared_ptr<UIView> leftChild = make<UIView>();
  std::shared_ptr<UIView> rightChild = make<UIView>();
  std::shared_ptr<UILayoutGuide> guide = make<UILayoutGuide>();
};

TEST_F(NSLayoutConstraintTest, ActivationInstallsOnTheNearestCommonAncestor) {
  struct Case {
    const char* name;
    std::shared_ptr<NSLayoutConstraint> constraint;
    std::shared_ptr<UIView> expected;
  };
  // Expected containers: siblings and cousins meet at root, a view with its own subview meets at
  // the view, a one-item constraint goes on its own view, and the guide stands for root.
  const Case cases[] = {
      {"siblings", left->leadingAnchor()->constraintEqualToAnchor(right->leadingAnchor()), root},
      {"cousins", leftChild->topAnchor()->constraintEqualToAnchor(rightChild->bottomAnchor(), 8), root},
      {"view and its subview", leftChild->widthAnchor()->constraintEqualToAnchor(left->widthAnchor()), left},
      {"view and a descendant two levels down", root->topAnchor()->constraintEqualToAnchor(leftChild->topAnchor()),
       root},
      {"one item", rightChild->heightAnchor()->constraintEqualToConstant(44), rightChild},
      {"guide counts as its owning view", guide->topAnchor()->constraintEqualToAnchor(root->topAnchor()), root},
      {"guide and a descendant of its owner", leftChild->leftAnchor()->constraintEqualToAnchor(guide->leftAnchor()),
       root},
  };
  // Each constraint is activated on its own, so a wrong container names the failing case through
  // SCOPED_TRACE.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    each.constraint->setActive(true);
    EXPECT_TRUE(each.constraint->isActive());
    // container() reports the view the constraint was installed on, and lists() confirms it
    // appears in that view's constraints().
    EXPECT_EQ(each.constraint->container(), each.expected);
    EXPECT_TRUE(lists(*each.expected, each.constraint));
  }
}

TEST_F(NSLayoutConstraintTest, DeactivationRemovesAndKeepsTheIdentifier) {
  const auto constraint = left->widthAnchor()->constraintEqualToConstant(120);
  constraint->setIdentifier("Skeleton.Constraint.Height.44.0");
  NSLayoutConstraint::activateConstraints({constraint});
  ASSERT_TRUE(lists(*left, constraint));

  NSLayoutConstraint::deactivateConstraints({constraint});
  EXPECT_FALSE(constraint->isActive());
  EXPECT_FALSE(lists(*left, constraint));
  EXPECT_EQ(constraint->identifier(), "Skeleton.Constraint.Height.44.0");
  // A second deactivation of an inactive constraint raises nothing.
  EXPECT_EQ(raisedBy([&] { constraint->setActive(false); }), "");  // deactivating again does nothing

  // Reactivating installs the constraint on left again.
  constraint->setActive(true);
  EXPECT_TRUE(lists(*left, constraint));
}

TEST_F(NSLayoutConstraintTest, ItemsAndAttributesReadBackAsMade) {
  // This reads as left.width <= 0.5 * right.height + 10. The priority defaults to required, and a
  // new constraint starts inactive.
  const auto constraint = NSLayoutConstraint::constraintWithItem(
      left, NSLayoutAttribute::width, NSLayoutRelation::lessThanOrEqual, right, NSLayoutAttribute::height, 0.5, 10);
  EXPECT_EQ(constraint->firstItem(), left);
  EXPECT_EQ(constraint->firstAttribute(), NSLayoutAttribute::width);
  EXPECT_EQ(constraint->secondItem(), right);
  EXPECT_EQ(constraint->secondAttribute(), NSLayoutAttribute::height);
  EXPECT_EQ(constraint->relation(), NSLayoutRelation::lessThanOrEqual);
  EXPECT_EQ(constraint->multiplier(), 0.5);
  EXPECT_EQ(constraint->constant(), 10);
  EXPECT_EQ(constraint->priority(), UILayoutPriority::required());
  EXPECT_FALSE(constraint->isActive());

  const auto constant = left->heightAnchor()->constraintEqualToConstant(44);
  // A constant-only constraint has no second item, and its second attribute is notAnAttribute.
  EXPECT_EQ(constant->secondItem(), nullptr);
  EXPECT_EQ(constant->secondAttribute(), NSLayoutAttribute::notAnAttribute);
}

TEST_F(NSLayoutConstraintTest, TheDescriptionShowsIdentifierEquationAndState) {
  const auto constraint = left->widthAnchor()->constraintEqualToAnchorMultiplier(right->widthAnchor(), 0.5, -10);
  constraint->setIdentifier("half");
  constraint->setPriority(750);
  const std::string text = constraint->description();
  // The text is expected to hold the class and address, the quoted identifier, the equation with
  // -10 written as "- 10", then the priority and "(inactive)", because this constraint was never
  // activated.
  EXPECT_EQ(text.rfind("<NSLayoutConstraint:0x", 0), 0u) << text;
  EXPECT_NE(text.find("'half' UIView:0x"), std::string::npos) << text;
  EXPECT_NE(text.find(".width == 0.5*UIView:0x"), std::string::npos) << text;
  EXPECT_NE(text.find(".width - 10 (priority 750)   (inactive)>"), std::string::npos) << text;
}

TEST_F(NSLayoutConstraintTest, MisuseRaisesAsOnThePlatform) {
  // stranger is in no tree with left, so there is no common ancestor, and activation raises
  // NSGenericException.
  const auto stranger = make<UIView>();
  EXPECT_EQ(raisedBy([&] { left->topAnchor()->constraintEqualToAnchor(stranger->topAnchor())->setActive(true); }),
            NSGenericException);
  // Mixing absolute left or right anchors with leading or trailing ones is rejected when the
  // constraint is made, before any activation.
  EXPECT_EQ(raisedBy([&] { left->leftAnchor()->constraintEqualToAnchor(right->leadingAnchor()); }),
            NSInvalidArgumentException);
  EXPECT_EQ(raisedBy([&] { left->trailingAnchor()->anchorWithOffsetToAnchor(right->rightAnchor()); }),
            NSInvalidArgumentException);
  EXPECT_EQ(raisedBy([&] {
              // A constant alone is accepted for height elsewhere in this file but rejected here
              // for top.
              NSLayoutConstraint::constraintWithItem(left, NSLayoutAttribute::top, NSLayoutRelation::equal, nullptr,
                                                     NSLayoutAttribute::notAnAttribute, 1, 20);
            }),
            NSInvalidArgumentException);
  EXPECT_EQ(raisedBy([&] {
              // Relating a size attribute to a position attribute is rejected.
              NSLayoutConstraint::constraintWithItem(left, NSLayoutAttribute::width, NSLayoutRelation::equal, right,
                                                     NSLayoutAttribute::left, 1, 0);
            }),
            NSInvalidArgumentException);
}

TEST_F(NSLayoutConstraintTest, AnActiveConstraintCannotSwitchBetweenRequiredAndOptional) {
  const auto constraint = left->widthAnchor()->constraintEqualToConstant(100);
  // While inactive, the priority may be set to any value.
  constraint->setPriority(999);  // inactive: anything goes
  constraint->setActive(true);
  // The failed change leaves 999 in place. Moving between two optional priorities, 999 to
  // defaultLow, raises nothing.
  EXPECT_EQ(raisedBy([&] { constraint->setPriority(UILayoutPriority::required()); }), NSInternalInconsistencyException);
  EXPECT_EQ(constraint->priority(), UILayoutPriority(999));
  EXPECT_EQ(raisedBy([&] { constraint->setPriority(UILayoutPriority::defaultLow()); }), "");
  EXPECT_EQ(constraint->priority(), UILayoutPriority::defaultLow());
}

TEST_F(NSLayoutConstraintTest, ContentSizeConstraintsAreListedWithTheirClassName) {
  const auto label = make<LabelLikeView>();
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  label->setContentHuggingPriority(251, UILayoutConstraintAxis::horizontal);
  root->addSubview(label);
  const auto own = label->widthAnchor()->constraintEqualToConstant(100);
  own->setActive(true);
  // The content-size constraints are checked only after a layout pass, which the test runs before
  // reading constraints().
  root->layoutIfNeeded();

  std::vector<std::string> seen;
  for (const auto& constraint : label->constraints()) {
    // Any constraint that is not a content-size constraint must be the test's own width
    // constraint.
    if (constraint->className() != "NSContentSizeLayoutConstraint") {
      EXPECT_EQ(constraint, own);
      continue;
    }
    seen.push_back(std::to_string(static_cast<int>(constraint->firstAttribute())) + " " +
                   std::to_string(static_cast<int>(constraint->relation())) + " " +
                   std::to_string(static_cast<int>(constraint->constant())) + " @" +
                   std::to_string(static_cast<int>(constraint->priority().rawValue)));
  }
  // width <= 140 @251, width >= 140 @750, height <= 21 @250, height >= 21 @750
  EXPECT_EQ(seen, (std::vector<std::string>{"7 -1 140 @251", "7 1 140 @750", "8 -1 21 @250", "8 1 21 @750"}));
  // The height of 21 comes only from the content-size constraints, since nothing else constrains
  // height.
  EXPECT_EQ(label->frame().size, (CGSize{100, 21}));  // the required width beats compression resistance
}

TEST_F(NSLayoutConstraintTest, LeavingTheSuperviewDropsTheConstraintsToTheViewsLeftBehind) {
  // across ties leftChild to rightChild, outside left's subtree. inside and own stay within that
  // subtree.
  const auto across = leftChild->widthAnchor()->constraintEqualToAnchor(rightChild->widthAnchor());
  const auto inside = leftChild->heightAnchor()->constraintEqualToAnchor(left->heightAnchor());
  const auto own = leftChild->widthAnchor()->constraintEqualToConstant(30);
  NSLayoutConstraint::activateConstraints({across, inside, own});

  // Once left leaves root, across can no longer be placed and is deactivated, while the two
  // constraints inside the subtree survive.
  left->removeFromSuperview();
  EXPECT_FALSE(across->isActive());
  EXPECT_FALSE(lists(*root, across));
  EXPECT_TRUE(inside->isActive());
  EXPECT_TRUE(own->isActive());
}

// A view moved under a plain view of the same tree: its ties to its old
// superview go, its own constraint stays, and the engine follows it there.
TEST_F(NSLayoutConstraintTest, AViewMovedWithinTheTreeIsLaidOutInItsNewPlace) {
  const auto moving = make<UIView>();
  moving->setTranslatesAutoresizingMaskIntoConstraints(false);
  left->addSubview(moving);
  const auto tie = moving->topAnchor()->constraintEqualToAnchor(left->topAnchor(), 30);
  const auto own = moving->widthAnchor()->constraintEqualToConstant(70);
  NSLayoutConstraint::activateConstraints({tie, own, moving->heightAnchor()->constraintEqualToConstant(10),
                                           moving->leadingAnchor()->constraintEqualToAnchor(left->leadingAnchor())});
  // This first pass places moving at y 30 inside left.
  root->layoutIfNeeded();

  const auto plain = make<UIView>(CGRect{200, 200, 100, 100});
  right->addSubview(plain);
  // Moving the view under plain drops tie, which named the old superview left.
  plain->addSubview(moving);
  EXPECT_FALSE(tie->isActive());
  EXPECT_TRUE(own->isActive());
  // The new leading constraint gives x 5 within plain.
  moving->leadingAnchor()->constraintEqualToAnchor(plain->leadingAnchor(), 5)->setActive(true);
  root->layoutIfNeeded();
  // No vertical position is left after tie goes, so y stays at the 30 from the first pass. Width
  // 70 and height 10 come from the view's own constraints.
  EXPECT_EQ(moving->frame(), (CGRect{5, 30, 70, 10}));
}

// A removed guide lives only as long as someone holds it; the constraints
// still naming it are dropped by the next pass once it is gone.
TEST_F(NSLayoutConstraintTest, AConstraintWhoseItemDiedIsDroppedByTheNextPass) {
  auto spacer = make<UILayoutGuide>();
  root->addLayoutGuide(spacer);
  const auto constraint = spacer->widthAnchor()->constraintEqualToAnchor(left->widthAnchor());
  constraint->setActive(true);
  root->layoutIfNeeded();

  root->removeLayoutGuide(spacer);
  // After the guide is removed from root, resetting this pointer drops the test's reference. The
  // next pass then deactivates the constraint and removes it from root.
  spacer.reset();
  root->layoutIfNeeded();
  EXPECT_FALSE(constraint->isActive());
  EXPECT_FALSE(lists(*root, constraint));
}

}  // namespace
}  // namespace platform
