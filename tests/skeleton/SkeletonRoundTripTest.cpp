/*
 * Checks that showing, updating and hiding a skeleton over a tree of skeletonable views leaves
 * each registered view looking exactly as it did before. The fixture builds a root holding one
 * leaf of each kind, plus a leaf one level down, and records each leaf in `named`. `lookOf`
 * captures the parts of a view's look that a skeleton touches into a `Look`, and `differences`
 * lists the fields that changed between two captures. The test captures once, then runs five
 * show/update/hide cycles on the virtual clock, comparing every view after each cycle. Captures
 * follow `named` order, so the before and after vectors line up by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/layout/NSContentSizeLayoutConstraint.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "skeleton/flow/SkeletonHooks.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::make;
using platform::NSAttributedString;
using platform::UIColor;
using platform::UIView;
using Properties = SkeletonViewProperties;

// Everything of a view's look that a skeleton saves, blanks and puts back,
// and what it adds while it shows (layers, height constraints).
struct Look {
  // Pointer fields compare by identity through `shared_ptr ==`, so a restore must put back the
  // very object that was recorded; an equal colour made afresh still counts as a difference.
  std::shared_ptr<UIColor> backgroundColor;
  platform::CGFloat cornerRadius = 0;
  bool masksToBounds = false;
  bool userInteraction = false;
  bool hidden = false;
  // Compared element by element and in order, so a skeleton layer left behind, or a reordering of
  // the layers, shows up as a difference.
  std::vector<std::shared_ptr<platform::CALayer>> sublayers;
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints;
  std::optional<std::string> text;
  std::shared_ptr<NSAttributedString> attributedText;
  std::shared_ptr<UIColor> textColor;
  std::optional<std::string> placeholder;
  std::shared_ptr<platform::UIImage> image;
  std::optional<std::string> title;
  std::shared_ptr<UIColor> backgroundViewColor;
};

// Reads the state common to all views first, then the fields of the first kind in the cast chain
// that matches; fields of the other kinds stay empty or null, so they compare equal across
// captures.
Look lookOf(const UIView& view) {
  // The view's own, not the engine's from its content size.
  std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints;
  for (const auto& constraint : view.constraints()) {
    if (!dynamic_cast<const platform::NSContentSizeLayoutConstraint*>(constraint.get())) {
      constraints.push_back(constraint);
    }
  }
  // Sorting by pointer value makes the comparison care only about which constraints are present,
  // not the order the view lists them in.
  std::sort(constraints.begin(), constraints.end());
  Look look;
  look.backgroundColor = view.backgroundColor();
  look.cornerRadius = view.layer()->cornerRadius();
  look.masksToBounds = view.layer()->masksToBounds();
  look.userInteraction = view.isUserInteractionEnabled();
  look.hidden = view.isHidden();
  look.sublayers = view.layer()->sublayers();
  look.constraints = constraints;
  // The chain stops at its first match, so a view that matched an earlier branch is never read as
  // a later kind.
  if (const auto* label = dynamic_cast<const platform::UILabel*>(&view)) {
    look.text = label->text();
    look.attributedText = label->attributedText();
    look.textColor = label->textColor();
  } else if (const auto* textView = dynamic_cast<const platform::UITextView*>(&view)) {
    look.attributedText = textView->attributedText();
    look.textColor = textView->textColor();
  } else if (const auto* field = dynamic_cast<const platform::UITextField*>(&view)) {
    look.attributedText = field->attributedText();
    look.textColor = field->textColor();
    look.placeholder = field->placeholder();
  } else if (const auto* imageView = dynamic_cast<const platform::UIImageView*>(&view)) {
    look.image = imageView->image();
  } else if (const auto* button = dynamic_cast<const platform::UIButton*>(&view)) {
    look.title = button->title(platform::UIControlState::normal());
  } else if (const auto* headerFooter = dynamic_cast<const platform::UITableViewHeaderFooterView*>(&view)) {
    // Dereferences the header's background view without a check, so every header passed in needs
    // one; the fixture gives its header one.
    look.backgroundViewColor = headerFooter->backgroundView()->backgroundColor();
  }
  return look;
}

// The names of the parts of the look that differ.
std::vector<std::string> differences(const Look& before, const Look& after) {
  std::vector<std::string> names;
  // Generic lambda needing only `operator==`: for `shared_ptr` that means the same object, and for
  // `optional` two empty values are equal.
  const auto compare = [&](const char* name, const auto& first, const auto& second) {
    if (!(first == second)) {
      names.emplace_back(name);
    }
  };
  compare("backgroundColor", before.backgroundColor, after.backgroundColor);
  compare("cornerRadius", before.cornerRadius, after.cornerRadius);
  compare("masksToBounds", before.masksToBounds, after.masksToBounds);
  compare("userInteraction", before.userInteraction, after.userInteraction);
  compare("hidden", before.hidden, after.hidden);
  compare("sublayers", before.sublayers, after.sublayers);
  compare("constraints", before.constraints, after.constraints);
  compare("text", before.text, after.text);
  compare("attributedText", before.attributedText, after.attributedText);
  compare("textColor", before.textColor, after.textColor);
  compare("placeholder", before.placeholder, after.placeholder);
  compare("image", before.image, after.image);
  compare("title", before.title, after.title);
  compare("backgroundViewColor", before.backgroundViewColor, after.backgroundViewColor);
  // Empty when nothing changed; otherwise the names appear in the fixed order above, which is what
  // a failed expectation prints.
  return names;
}

class SkeletonRoundTripTest : public testing::SkeletonTest {
protected:
  // The window is made visible so layout actually runs, and root is marked skeletonable so the
  // flow acts on the tree below it; each leaf is marked in `leaf`.
  SkeletonRoundTripTest() {
    window->setHidden(false);
    window->addSubview(root);
    Properties::setIsSkeletonable(*root, true);

    // Gives the plain view a colour, a radius and clipping, three things a skeleton replaces while
    // it shows.
    const auto plain = leaf<UIView>("plain view", {16, 16, 60, 60});
    plain->setBackgroundColor(UIColor::withRed(0.9, 0.2, 0.2, 1));
    plain->layer()->setCornerRadius(6);
    plain->setClipsToBounds(true);
    // Starts with touches off, so a restore that switched them on would show up as a
    // `userInteraction` difference.
    leaf<UIView>("view without touches", {90, 16, 60, 60})->setUserInteractionEnabled(false);
    const auto stepsAside = leaf<UIView>("view stepping aside", {160, 16, 60, 60});
    // This view is hidden while the skeleton is active, so its `hidden` field checks that it
    // becomes visible again after the hide.
    Properties::setIsHiddenWhenSkeletonIsActive(*stepsAside, true);

    // Too short for three placeholder lines: it grows while skeletonised.
    const auto label = leaf<platform::UILabel>("label", {16, 90, 200, 20});
    label->setText("Alexandra Konstantinova");
    label->setNumberOfLines(3);
    label->setTextColor(UIColor::withRed(0.1, 0.1, 0.5, 1));
    // With autoresizing constraints off, these four are the label's own constraints and `lookOf`
    // records them; a height constraint left behind, or the 20-point one not reactivated, is a
    // `constraints` difference.
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    platform::NSLayoutConstraint::activateConstraints({
        label->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 16),
        label->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 90),
        label->widthAnchor()->constraintEqualToConstant(200),
        label->heightAnchor()->constraintEqualToConstant(20),
    });
    // Carries only attributed text, so the restore has to bring back the attributed object rather
    // than plain text.
    leaf<platform::UILabel>("styled label", {16, 120, 200, 20})
        ->setAttributedText(make<NSAttributedString>("Premium client"));
    const auto textView = leaf<platform::UITextView>("text view", {16, 150, 300, 60});
    textView->setAttributedText(make<NSAttributedString>("Two cards and a savings account."));
    textView->setTextColor(UIColor::withRed(0.2, 0.2, 0.2, 1));
    const auto field = leaf<platform::UITextField>("text field", {16, 220, 200, 30});
    field->setAttributedText(make<NSAttributedString>("+7 900"));
    field->setPlaceholder("Phone");
    leaf<platform::UIImageView>("image view", {230, 220, 40, 40})->setImage(picture());
    const auto button = leaf<platform::UIButton>("button", {16, 270, 200, 40});
    button->setTitle("Open profile", platform::UIControlState::normal());
    button->setBackgroundColor(UIColor::withRed(0.13, 0.63, 0.22, 1));
    const auto header = leaf<platform::UITableViewHeaderFooterView>("header", {16, 320, 300, 30});
    // The header needs a background view of its own, because `lookOf` reads that view's colour.
    header->setBackgroundView(make<UIView>(CGRect::zero()));
    header->backgroundView()->setBackgroundColor(UIColor::withRed(0.95, 0.95, 0.9, 1));

    // A leaf one level down, beside a view the skeleton leaves alone.
    const auto row = make<UIView>(CGRect{16, 360, 300, 40});
    Properties::setIsSkeletonable(*row, true);
    root->addSubview(row);
    const auto nested = make<UIView>(CGRect{0, 0, 40, 40});
    nested->setBackgroundColor(UIColor::systemBlue());
    Properties::setIsSkeletonable(*nested, true);
    row->addSubview(nested);
    row->addSubview(make<UIView>(CGRect{50, 0, 40, 40}));
    // Registered by hand because `leaf` always adds to root; `row` and its unmarked sibling are
    // never captured.
    named.emplace_back("nested view", nested);
    // A first layout before the `before` capture matches the layout done before each `after`
    // capture, so both captures see a settled tree.
    window->layoutIfNeeded();
  }

  template <typename View>
  std::shared_ptr<View> leaf(const char* name, const CGRect& frame) {
    auto view = make<View>();
    view->setFrame(frame);
    Properties::setIsSkeletonable(*view, true);
    root->addSubview(view);
    named.emplace_back(name, view);
    return view;
  }

  // One capture per registered view, in `named` order.
  std::vector<Look> looks() const {
    std::vector<Look> all;
    for (const auto& [name, view] : named) {
      all.push_back(lookOf(*view));
    }
    return all;
  }

  std::shared_ptr<platform::UIWindow> window = make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  // 420 points tall, enough for the lowest leaf, the row at y 360 with height 40, which ends at
  // 400.
  std::shared_ptr<UIView> root = make<UIView>(CGRect{0, 0, 390, 420});
  std::vector<std::pair<std::string, std::shared_ptr<UIView>>> named;
};

// Builds the config in the same field order as the base fixture's configs, for any pairing of
// type, transition and animation: a gradient takes the appearance's gradient colours, and a solid
// takes its single tint colour.
SkeletonConfig configOf(SkeletonType type, SkeletonTransitionStyle transition, bool animated) {
  const auto& appearance = SkeletonAppearance::shared();
  return {type,
          type == SkeletonType::gradient ? appearance.gradient.gradientColors
                                         : std::vector<std::shared_ptr<UIColor>>{appearance.tintColor},
          std::nullopt,
          animated,
          {},
          transition};
}

TEST_F(SkeletonRoundTripTest, EveryKindOfViewLooksAsBeforeAfterEachShowUpdateAndHide) {
  using Transition = SkeletonTransitionStyle;
  struct Cycle {
    const char* name;
    SkeletonConfig shown;
    SkeletonConfig updated;
    Transition hide;
    bool notify;
  };
  // The cycles switch the type between show and update, put a dissolve on the show only, the hide
  // only or both, and vary the animation and notify flags.
  const Cycle cycles[] = {
      {"solid, then gradient, at once", configOf(SkeletonType::solid, Transition::none(), false),
       configOf(SkeletonType::gradient, Transition::none(), false), Transition::none(), false},
      {"the cabinet's gradient, dissolving", configOf(SkeletonType::gradient, Transition::crossDissolve(0.25), true),
       configOf(SkeletonType::gradient, Transition::crossDissolve(0.25), true), Transition::crossDissolve(0.25), true},
      {"gradient, then solid, at once", configOf(SkeletonType::gradient, Transition::none(), true),
       configOf(SkeletonType::solid, Transition::none(), true), Transition::none(), true},
      {"solid, then gradient, dissolving", configOf(SkeletonType::solid, Transition::crossDissolve(0.25), true),
       configOf(SkeletonType::gradient, Transition::crossDissolve(0.25), false), Transition::none(), false},
      {"solid, updated alike, hidden dissolving", configOf(SkeletonType::solid, Transition::none(), false),
       configOf(SkeletonType::solid, Transition::none(), true), Transition::crossDissolve(0.25), false},
  };
  // Captured once; every cycle is compared against this same original, so anything one cycle
  // leaves behind fails that cycle and all later ones.
  const auto before = looks();

  for (const Cycle& cycle : cycles) {
    SkeletonFlow::showSkeleton(*root, cycle.shown, cycle.notify);
    // Advancing 0.3 s outlasts the 0.25 s dissolves, so each step finishes before the next one
    // starts.
    clock.advance(0.3);
    window->layoutIfNeeded();
    ASSERT_TRUE(SkeletonFlow::isSkeletonActive(*root)) << cycle.name;
    SkeletonFlow::updateSkeleton(*root, cycle.updated, cycle.notify);
    clock.advance(0.3);
    SkeletonFlow::hideSkeleton(*root, false, cycle.hide);
    clock.advance(0.3);
    // Layout after the hide lets the constraint changes settle before the `after` capture.
    window->layoutIfNeeded();

    const auto after = looks();
    for (std::size_t index = 0; index < named.size(); ++index) {
      // Expects an empty list; a failure prints the names that differ, with the cycle and view
      // names.
      EXPECT_EQ(differences(before[index], after[index]), std::vector<std::string>{})
          << cycle.name << ": " << named[index].first;
    }
    EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*root)) << cycle.name;
    // The hooks must be gone after every hide, not only after the last cycle.
    EXPECT_FALSE(SkeletonHooks::areInstalled()) << cycle.name;
  }
}

}  // namespace
}  // namespace morvik
