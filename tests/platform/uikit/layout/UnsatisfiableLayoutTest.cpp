/*
 * Checks what the layout engine does when required constraints cannot all hold: it breaks one of
 * them, writes a single log entry, and lays out everything else as usual. Each test calls
 * expectLayoutConflicts first. It then builds views and constraints, opens an OSLogCapture and
 * calls layoutIfNeeded or systemLayoutSizeFitting. Finally it reads the captured entries, the
 * constraint descriptions inside them, and the resulting frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/LayoutConflicts.h"
#include "tests/support/OSLogCapture.h"

// Required constraints that cannot all hold: the one whose activation broke
// the set gives way (just below required), one log line says which, and
// everything else is solved as usual.
namespace platform {
namespace {

using morvik::testing::expectLayoutConflicts;
using morvik::testing::OSLogCapture;

// Sets up a box and another view side by side in root. Box width must equal 100 (first) and be at
// least 150 (second). Both go in one activation with first listed ahead of second, so second is
// the later of the clashing pair.
struct Conflict {
  Conflict() {
    root->addSubview(box);
    root->addSubview(other);
    // With autoresizing translation off, the constraints listed below are the only ones that place
    // these views.
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    other->setTranslatesAutoresizingMaskIntoConstraints(false);
    first->setIdentifier("first");
    second->setIdentifier("second");
    NSLayoutConstraint::activateConstraints({
        box->leftAnchor()->constraintEqualToAnchor(root->leftAnchor(), 10),
        box->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 10),
        box->heightAnchor()->constraintEqualToConstant(50),
        first,
        second,
        other->leftAnchor()->constraintEqualToAnchor(box->rightAnchor(), 8),
        other->topAnchor()->constraintEqualToAnchor(box->topAnchor()),
        other->widthAnchor()->constraintEqualToAnchor(box->widthAnchor()),
        other->heightAnchor()->constraintEqualToConstant(20),
    });
  }

  std::shared_ptr<UIView> root = make<UIView>(CGRect{0, 0, 400, 400});
  std::shared_ptr<UIView> box = make<UIView>();
  std::shared_ptr<UIView> other = make<UIView>();
  // The member initialisers run in declaration order, so box already exists when first and second
  // are built from its width anchor. They are created here but only activated by the constructor's
  // list.
  std::shared_ptr<NSLayoutConstraint> first = box->widthAnchor()->constraintEqualToConstant(100);
  std::shared_ptr<NSLayoutConstraint> second = box->widthAnchor()->constraintGreaterThanOrEqualToConstant(150);
};

TEST(UnsatisfiableLayoutTest, TheLatestConstraintIsBrokenLoggedAndTheRestSolved) {
  expectLayoutConflicts();
  // The fixture is built afresh on each of two runs, and both must give the same outcome.
  // SCOPED_TRACE tags any failure with its run.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // The capture opens before the fixture is built, so the single-entry check covers activation
    // as well as layout.
    OSLogCapture logs;
    Conflict conflict;
    conflict.root->layoutIfNeeded();

    const auto entries = logs.entries();
    ASSERT_EQ(entries.size(), 1u);
    const std::string& message = entries[0].message;
    // Calling rfind with position 0 is a starts-with test: it returns 0 only if the message begins
    // with the header.
    EXPECT_EQ(message.rfind("Unable to simultaneously satisfy constraints.", 0), 0u) << message;
    const std::string breaking = "Will attempt to recover by breaking constraint \n";
    const auto broken = message.find(breaking);
    ASSERT_NE(broken, std::string::npos) << message;
    // The broken constraint's description must be the exact tail of the message, with nothing
    // after it.
    EXPECT_EQ(message.substr(broken + breaking.size()), conflict.second->description());
    EXPECT_NE(message.find(conflict.first->description()), std::string::npos) << message;

    // Second gives way, so the width comes from first. Box is 10,10 with size 100×50. Other's left
    // is box's right (10 + 100 = 110) plus 8, giving 118. Its top is box's top, 10, its width
    // copies 100 and its height is 20.
    EXPECT_EQ(conflict.box->frame(), (CGRect{10, 10, 100, 50}));
    EXPECT_EQ(conflict.other->frame(), (CGRect{118, 10, 100, 20}));
    // Breaking a constraint leaves it active.
    EXPECT_TRUE(conflict.second->isActive());
  }
}

// A chain of equalities that already decides where a view ends, and one
// more that puts it elsewhere: the newest gives way, as with any other kind.
TEST(UnsatisfiableLayoutTest, AnEqualityAgainstAChainOfEqualitiesIsBrokenAndLogged) {
  expectLayoutConflicts();
  const auto root = make<UIView>(CGRect{0, 0, 400, 400});
  const auto box = make<UIView>();
  const auto other = make<UIView>();
  for (const auto& view : {box, other}) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(view);
  }
  // These two are kept in variables so the test can look for their descriptions in the log.
  // Misplaced is activated last.
  const auto misplaced = other->bottomAnchor()->constraintEqualToAnchor(root->topAnchor(), 100);
  const auto stacked = other->topAnchor()->constraintEqualToAnchor(box->bottomAnchor(), 8);
  // Box's bottom is 10 + 50 = 60, so stacked puts other's top at 68 and its bottom at 88.
  // Misplaced asks for a bottom of 100, which clashes with that chain.
  NSLayoutConstraint::activateConstraints({
      box->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 10),
      box->leftAnchor()->constraintEqualToAnchor(root->leftAnchor(), 10),
      box->widthAnchor()->constraintEqualToConstant(100),
      box->heightAnchor()->constraintEqualToConstant(50),
      stacked,
      other->leftAnchor()->constraintEqualToAnchor(box->leftAnchor()),
      other->widthAnchor()->constraintEqualToAnchor(box->widthAnchor()),
      other->heightAnchor()->constraintEqualToConstant(20),
      misplaced,
  });
  OSLogCapture logs;
  root->layoutIfNeeded();

  const auto entries = logs.entries();
  ASSERT_EQ(entries.size(), 1u);
  const std::string& message = entries[0].message;
  EXPECT_NE(message.find("breaking constraint \n" + misplaced->description()), std::string::npos) << message;
  EXPECT_NE(message.find(stacked->description()), std::string::npos) << message;
  // Misplaced gives way, and the chain alone decides other's frame.
  EXPECT_EQ(other->frame(), (CGRect{10, 68, 100, 20}));
}

TEST(UnsatisfiableLayoutTest, AnEditThatBreaksTheSetMakesTheEditedConstraintGiveWay) {
  expectLayoutConflicts();
  Conflict conflict;
  // The capture opens only after the fixture's activation (with 150) and after this edit. The
  // empty check therefore covers this layout pass alone.
  conflict.second->setConstant(80);  // width >= 80 holds with width == 100
  OSLogCapture logs;
  conflict.root->layoutIfNeeded();
  EXPECT_TRUE(logs.entries().empty());

  // The edited constraint gives way even though second was activated later, so the width settles
  // at second's 80.
  conflict.first->setConstant(60);  // width == 60 now clashes with width >= 80
  conflict.root->layoutIfNeeded();
  // The capture keeps collecting across both passes. The first pass logged nothing, so exactly one
  // entry is expected.
  ASSERT_EQ(logs.entries().size(), 1u);
  EXPECT_NE(logs.entries()[0].message.find("breaking constraint \n" + conflict.first->description()),
            std::string::npos);
  EXPECT_EQ(conflict.box->frame().size.width, 80);
}

// A card whose inside is laid out apart (an island) and asks for more height
// than its content gives it: the message lists the card's constraints held by
// the tree around it as well as those inside, and nothing that does not touch it.
TEST(UnsatisfiableLayoutTest, AConflictInsideAnIslandListsTheConstraintsHeldOutsideIt) {
  expectLayoutConflicts();
  const auto root = make<UIView>(CGRect{0, 0, 400, 400});
  const auto card = make<UIView>();
  const auto text = make<UIView>();
  root->addSubview(card);
  card->addSubview(text);
  for (const auto& view : {card, text}) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  // Card width is root's 400 minus 200, which is 200. Text is pinned to all four edges of the card
  // and is 20 high, so the card is 20 high. That clashes with cardHeight's demand of at least 40.
  const std::vector<std::shared_ptr<NSLayoutConstraint>> outside{
      card->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
      card->topAnchor()->constraintEqualToAnchor(root->topAnchor()),
      card->widthAnchor()->constraintEqualToAnchor(root->widthAnchor(), -200),
  };
  const std::vector<std::shared_ptr<NSLayoutConstraint>> inside{
      text->leadingAnchor()->constraintEqualToAnchor(card->leadingAnchor()),
      text->trailingAnchor()->constraintEqualToAnchor(card->trailingAnchor()),
      text->topAnchor()->constraintEqualToAnchor(card->topAnchor()),
      text->bottomAnchor()->constraintEqualToAnchor(card->bottomAnchor()),
  };
  const auto textHeight = text->heightAnchor()->constraintEqualToConstant(20);
  const auto rootHeight = root->heightAnchor()->constraintGreaterThanOrEqualToConstant(10);
  const auto cardHeight = card->heightAnchor()->constraintGreaterThanOrEqualToConstant(40);
  NSLayoutConstraint::activateConstraints(outside);
  NSLayoutConstraint::activateConstraints(inside);
  // CardHeight comes last in the last activation, so it is the constraint that gives way.
  NSLayoutConstraint::activateConstraints({textHeight, rootHeight, cardHeight});
  OSLogCapture logs;
  root->layoutIfNeeded();

  const auto entries = logs.entries();
  ASSERT_EQ(entries.size(), 1u);
  const std::string& message = entries[0].message;
  EXPECT_NE(message.find("breaking constraint \n" + cardHeight->description()), std::string::npos) << message;
  for (const auto* group : {&outside, &inside}) {
    for (const auto& constraint : *group) {
      EXPECT_NE(message.find(constraint->description()), std::string::npos)
          << constraint->description() << " missing from\n"
          << message;
    }
  }
  // TextHeight and rootHeight must not appear in the message.
  for (const auto& untouched : {textHeight, rootHeight}) {
    EXPECT_EQ(message.find(untouched->description()), std::string::npos) << message;
  }
  // Once cardHeight is broken, the card takes text's height of 20 and its width of 200.
  EXPECT_EQ(card->frame(), (CGRect{0, 0, 200, 20}));
}

// A self-sizing cell asked for its height at width 0 while its content
// needs margins: the system has no solution. One line, no crash, and an answer.
TEST(UnsatisfiableLayoutTest, MeasuringAtWidthZeroLogsOnceAndAnswers) {
  expectLayoutConflicts();
  const auto cell = make<UIView>(CGRect{0, 0, 320, 44});
  const auto content = make<UIView>();
  content->setTranslatesAutoresizingMaskIntoConstraints(false);
  cell->addSubview(content);
  NSLayoutConstraint::activateConstraints({
      content->leadingAnchor()->constraintEqualToAnchor(cell->leadingAnchor(), 16),
      content->trailingAnchor()->constraintEqualToAnchor(cell->trailingAnchor(), -16),
      content->topAnchor()->constraintEqualToAnchor(cell->topAnchor(), 8),
      content->bottomAnchor()->constraintEqualToAnchor(cell->bottomAnchor(), -8),
      content->widthAnchor()->constraintGreaterThanOrEqualToConstant(10),
      content->heightAnchor()->constraintEqualToConstant(30),
  });
  OSLogCapture logs;
  // Width is held at 0 with required priority while height may shrink. The margins need a width of
  // 0 − 32, which clashes with width ≥ 10. Height still comes out as 8 + 30 + 8 = 46.
  const CGSize size =
      cell->systemLayoutSizeFitting({0, 0}, UILayoutPriority::required(), UILayoutPriority::fittingSizeLevel());
  EXPECT_EQ(logs.entries().size(), 1u);
  EXPECT_EQ(size.height, 46);
}

// A constraint the solver cannot take at all (here a constant that is not
// finite) used to vanish without a word; it is logged as dropped, and an
// optional one is never reported as a broken required set.
TEST(UnsatisfiableLayoutTest, AConstraintTheSolverCannotTakeIsLoggedAsDropped) {
  // The same unusable width is tried both as a required constraint (1000) and as an optional one
  // (750).
  for (const float priority : {1000.0f, 750.0f}) {
    SCOPED_TRACE(priority);
    const auto root = make<UIView>(CGRect{0, 0, 200, 200});
    const auto box = make<UIView>();
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(box);
    // A NaN constant is one the solver cannot take.
    const auto unusable = box->widthAnchor()->constraintEqualToConstant(std::numeric_limits<CGFloat>::quiet_NaN());
    unusable->setPriority(priority);
    const auto preferredWidth = box->widthAnchor()->constraintEqualToConstant(40);
    preferredWidth->setPriority(500);
    NSLayoutConstraint::activateConstraints({
        box->leftAnchor()->constraintEqualToAnchor(root->leftAnchor(), 10),
        box->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 10),
        box->heightAnchor()->constraintEqualToConstant(30),
        preferredWidth,
        unusable,
    });
    OSLogCapture logs;
    root->layoutIfNeeded();

    const auto entries = logs.entries();
    ASSERT_EQ(entries.size(), 1u);
    // In both cases the entry starts with "Dropping constraint" rather than the unsatisfiable-set
    // header.
    EXPECT_EQ(entries[0].message.rfind("Dropping constraint", 0), 0u) << entries[0].message;
    EXPECT_NE(entries[0].message.find(unusable->description()), std::string::npos) << entries[0].message;
    // Once the NaN width is dropped, preferredWidth at priority 500 sets the width to 40.
    EXPECT_EQ(box->frame(), (CGRect{10, 10, 40, 30}));
  }
}

}  // namespace
}  // namespace platform
