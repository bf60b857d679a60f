/*
 * Tests the state `Recoverable` saves and restores, one view at a time, without the skeleton flow.
 * `blank` and `restore` wrap the base fixture's steps with a solid config and no transition,
 * unless a test gives its own. `inContainer` makes a 120 by 30 view of the given kind inside
 * `container`, so `container->subviews()` visits the views in the order they were made. The tests
 * cover what blanking clears for each kind of view, what a restore brings back when the host
 * changed or left a value, forced restores, touches and the cross-dissolve steps.
 */
#include <gtest/gtest.h>

#include "platform/uikit/animation/UIViewTransitionLog.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/lists/UITableViewHeaderFooterView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/state/Recoverable.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::make;
using platform::NSAttributedString;
using platform::UIButton;
using platform::UIColor;
using platform::UIControlState;
using platform::UIImageView;
using platform::UILabel;
using platform::UITableViewHeaderFooterView;
using platform::UITextField;
using platform::UITextView;
using platform::UIView;
using Properties = SkeletonViewProperties;

// Shared by all tests; colours are checked with `isEqual`, since a restore may put back an equal
// colour rather than this object.
const auto red = UIColor::withRed(1, 0, 0, 1);
const auto blue = UIColor::withRed(0, 0, 1, 1);

class ViewStateTest : public testing::SkeletonTest {
protected:
  // Blanks the view as a show does, without a transition.
  static void blank(UIView& view) { skeletonise(view, solidConfig()); }
  static void restore(UIView& view, bool forced = false) {
    unskeletonise(view, SkeletonTransitionStyle::none(), forced);
  }

  template <typename View>
  std::shared_ptr<View> inContainer() {
    auto view = make<View>(CGRect{0, 0, 120, 30});
    container->addSubview(view);
    return view;
  }

  // Reassigned at the start of each pass in the looping tests, so every pass starts with an empty
  // container.
  std::shared_ptr<UIView> container = make<UIView>(CGRect{0, 0, 390, 400});
};

TEST_F(ViewStateTest, BlankingClearsWhatEachKindOfViewShows) {
  const auto view = inContainer<UIView>();
  view->setBackgroundColor(red);
  const auto label = inContainer<UILabel>();
  label->setText("Name");
  label->setBackgroundColor(red);
  const auto field = inContainer<UITextField>();
  field->setPlaceholder("Phone");
  field->setTextColor(blue);
  const auto textView = inContainer<UITextView>();
  textView->setTextColor(blue);
  const auto imageView = inContainer<UIImageView>();
  imageView->setImage(picture());
  const auto button = inContainer<UIButton>();
  button->setTitle("Open", UIControlState::normal());

  for (const auto& each : container->subviews()) {
    blank(*each);
  }

  EXPECT_TRUE(view->backgroundColor()->isEqual(*UIColor::clear()));
  EXPECT_TRUE(label->backgroundColor()->isEqual(*UIColor::clear()));
  EXPECT_TRUE(label->textColor()->isEqual(*UIColor::clear()));
  // The label keeps its text; blanking only makes it clear.
  EXPECT_EQ(label->text(), "Name");
  EXPECT_TRUE(field->textColor()->isEqual(*UIColor::clear()));
  EXPECT_FALSE(field->placeholder().has_value());
  EXPECT_TRUE(textView->textColor()->isEqual(*UIColor::clear()));
  // The image view, the button title and the field placeholder are emptied rather than coloured
  // clear.
  EXPECT_EQ(imageView->image(), nullptr);
  EXPECT_FALSE(button->title(UIControlState::normal()).has_value());
  EXPECT_TRUE(button->backgroundColor()->isEqual(*UIColor::clear()));
}

TEST_F(ViewStateTest, ALabelIsRestoredThroughTheTextItHad) {
  const auto attributed = inContainer<UILabel>();
  const auto styled = make<NSAttributedString>("Styled name");
  attributed->setAttributedText(styled);
  const auto plain = inContainer<UILabel>();
  plain->setText("Plain name");
  const auto empty = inContainer<UILabel>();

  for (const auto& each : container->subviews()) {
    blank(*each);
  }
  // The host fills the labels, but their text is still clear.
  attributed->setText("late");
  plain->setAttributedText(make<NSAttributedString>("late"));
  empty->setText("late");
  for (const auto& each : container->subviews()) {
    restore(*each);
  }

  // The attributed label gets back the very object it had, although the host set plain text while
  // it was blanked.
  EXPECT_EQ(attributed->attributedText(), styled);
  EXPECT_EQ(plain->text(), "Plain name");
  // A label that had plain text comes back with plain text only, and one that had none comes back
  // with none.
  EXPECT_EQ(plain->attributedText(), nullptr);
  EXPECT_FALSE(empty->text().has_value());
  // The plain label never had a colour set, so it returns to the default label colour.
  EXPECT_TRUE(plain->textColor()->isEqual(*UIColor::label()));
}

TEST_F(ViewStateTest, WhatTheHostChangedMeanwhileStaysUnlessForced) {
  // Not forced, a value the host set while blanked is kept; forced, the recorded value wins. The
  // button title is kept either way.
  for (const bool forced : {false, true}) {
    container = make<UIView>(CGRect{0, 0, 390, 400});
    const auto label = inContainer<UILabel>();
    label->setText("Recorded");
    label->setTextColor(blue);
    const auto view = inContainer<UIView>();
    view->setBackgroundColor(blue);
    const auto field = inContainer<UITextField>();
    field->setPlaceholder("Recorded");
    const auto imageView = inContainer<UIImageView>();
    const auto recordedImage = picture();
    imageView->setImage(recordedImage);
    const auto button = inContainer<UIButton>();
    button->setTitle("Recorded", UIControlState::normal());
    // An explicit list rather than the container's subviews.
    for (const auto& each : {std::shared_ptr<UIView>(label), view, std::shared_ptr<UIView>(field),
                             std::shared_ptr<UIView>(imageView), std::shared_ptr<UIView>(button)}) {
      blank(*each);
    }

    label->setTextColor(red);
    label->setText("Loaded");
    view->setBackgroundColor(red);
    field->setPlaceholder("Loaded");
    const auto loadedImage = picture();
    imageView->setImage(loadedImage);
    button->setTitle("Loaded", UIControlState::normal());
    for (const auto& each : {std::shared_ptr<UIView>(label), view, std::shared_ptr<UIView>(field),
                             std::shared_ptr<UIView>(imageView), std::shared_ptr<UIView>(button)}) {
      restore(*each, forced);
    }

    const char* where = forced ? "forced" : "not forced";
    EXPECT_TRUE(label->textColor()->isEqual(*(forced ? blue : red))) << where;
    EXPECT_EQ(label->text(), forced ? "Recorded" : "Loaded") << where;
    EXPECT_TRUE(view->backgroundColor()->isEqual(*(forced ? blue : red))) << where;
    EXPECT_EQ(field->placeholder(), forced ? "Recorded" : "Loaded") << where;
    EXPECT_EQ(imageView->image(), forced ? recordedImage : loadedImage) << where;
    EXPECT_EQ(button->title(UIControlState::normal()), "Loaded") << where << ": a button keeps a new title";
  }
}

TEST_F(ViewStateTest, WhatTheHostLeftBlankComesBack) {
  const auto view = inContainer<UIView>();
  view->setBackgroundColor(blue);
  view->layer()->setCornerRadius(6);
  view->setClipsToBounds(true);
  const auto field = inContainer<UITextField>();
  field->setPlaceholder("Phone");
  field->setTextColor(blue);
  const auto textView = inContainer<UITextView>();
  const auto styled = make<NSAttributedString>("About");
  textView->setAttributedText(styled);
  textView->setTextColor(blue);
  const auto imageView = inContainer<UIImageView>();
  const auto recordedImage = picture();
  imageView->setImage(recordedImage);
  const auto button = inContainer<UIButton>();
  button->setTitle("Open", UIControlState::normal());
  for (const auto& each : container->subviews()) {
    blank(*each);
  }

  // The radius and the text view's text are changed while blanked, yet a restore that is not
  // forced still brings back the recorded radius and attributed text.
  view->layer()->setCornerRadius(0);
  textView->setText("late");
  for (const auto& each : container->subviews()) {
    restore(*each);
  }

  EXPECT_TRUE(view->backgroundColor()->isEqual(*blue));
  EXPECT_EQ(view->layer()->cornerRadius(), 6);
  EXPECT_TRUE(view->clipsToBounds());
  EXPECT_EQ(field->placeholder(), "Phone");
  EXPECT_TRUE(field->textColor()->isEqual(*blue));
  EXPECT_EQ(textView->attributedText(), styled);
  EXPECT_TRUE(textView->textColor()->isEqual(*blue));
  EXPECT_EQ(imageView->image(), recordedImage);
  EXPECT_EQ(button->title(UIControlState::normal()), "Open");
}

TEST_F(ViewStateTest, ATextFieldKeepsTakingTouchesAndEveryOtherViewGetsThemBack) {
  const auto field = inContainer<UITextField>();
  const auto others = {std::shared_ptr<UIView>(inContainer<UIView>()), std::shared_ptr<UIView>(inContainer<UILabel>()),
                       std::shared_ptr<UIView>(inContainer<UITextView>()),
                       std::shared_ptr<UIView>(inContainer<UIImageView>()),
                       std::shared_ptr<UIView>(inContainer<UIButton>())};
  for (const auto& each : container->subviews()) {
    // Every view starts with touches on, so after the restore the expected value is true for every
    // kind.
    each->setUserInteractionEnabled(true);
    blank(*each);
  }

  EXPECT_TRUE(field->isUserInteractionEnabled());
  for (const auto& other : others) {
    // The class name in the message shows which kind failed.
    EXPECT_FALSE(other->isUserInteractionEnabled()) << other->className();
  }

  for (const auto& each : container->subviews()) {
    restore(*each);
  }
  EXPECT_TRUE(field->isUserInteractionEnabled());
  for (const auto& other : others) {
    EXPECT_TRUE(other->isUserInteractionEnabled()) << other->className();
  }
}

TEST_F(ViewStateTest, AViewThatKeepsTouchesWhileSkeletonisedIsLeftAlone) {
  const auto button = inContainer<UIButton>();
  Properties::setIsUserInteractionDisabledWhenSkeletonIsActive(*button, false);

  blank(*button);
  // Opted out, so blanking leaves touches as they were, and the restore keeps the host's later
  // change to false.
  EXPECT_TRUE(button->isUserInteractionEnabled());
  button->setUserInteractionEnabled(false);
  restore(*button);

  EXPECT_FALSE(button->isUserInteractionEnabled());
}

TEST_F(ViewStateTest, RestoringWithoutARecordTouchesOnlyWhatAnAbsentRecordSays) {
  const auto view = inContainer<UIView>();
  view->setBackgroundColor(UIColor::clear());
  const auto imageView = inContainer<UIImageView>();

  // With nothing saved, neither a forced nor a plain restore changes the clear background or the
  // missing image.
  Recoverable::recoverViewState(*view, true);
  Recoverable::recoverViewState(*imageView, false);

  EXPECT_TRUE(view->backgroundColor()->isEqual(*UIColor::clear()));
  EXPECT_EQ(imageView->image(), nullptr);
}

TEST_F(ViewStateTest, AHeaderBlanksAndRestoresItsBackgroundViewWhateverTheHostSetMeanwhile) {
  for (const bool forced : {false, true}) {
    const char* where = forced ? "forced" : "not forced";
    const auto header = make<UITableViewHeaderFooterView>();
    header->setBackgroundColor(blue);
    header->setBackgroundView(make<UIView>());
    header->backgroundView()->setBackgroundColor(blue);
    const auto bare = make<UITableViewHeaderFooterView>();
    bare->setBackgroundColor(blue);
    for (const auto& each : {header, bare}) {
      each->setUserInteractionEnabled(true);
      blank(*each);
    }

    EXPECT_TRUE(header->backgroundView()->backgroundColor()->isEqual(*UIColor::clear())) << where;
    // Only the background view is blanked; the header's own colour stays.
    EXPECT_TRUE(header->backgroundColor()->isEqual(*blue)) << where << ": its own background is not blanked";
    EXPECT_FALSE(header->isUserInteractionEnabled()) << where;
    // A header without a background view is not given one.
    EXPECT_EQ(bare->backgroundView(), nullptr) << where;
    EXPECT_FALSE(bare->isUserInteractionEnabled()) << where;

    header->backgroundView()->setBackgroundColor(red);
    for (const auto& each : {header, bare}) {
      restore(*each, forced);
    }

    // Unlike a plain view, the background view's colour comes back even when the host changed it
    // and the restore is not forced.
    EXPECT_TRUE(header->backgroundView()->backgroundColor()->isEqual(*blue)) << where;
    EXPECT_TRUE(header->isUserInteractionEnabled()) << where;
    EXPECT_EQ(bare->backgroundView(), nullptr) << where;
    EXPECT_TRUE(bare->backgroundColor()->isEqual(*blue)) << where;
    EXPECT_TRUE(bare->isUserInteractionEnabled()) << where;
  }
}

TEST_F(ViewStateTest, EachStepCrossDissolvesWhenTheSkeletonDoes) {
  // A label blanks in one step and restores in two: its view level, then its own.
  struct Case {
    const char* name;
    SkeletonTransitionStyle transition;
    std::size_t blankingSteps;
    std::size_t restoringSteps;
  };
  const Case cases[] = {
      {"none", SkeletonTransitionStyle::none(), 0, 0},
      {"cross-dissolve", SkeletonTransitionStyle::crossDissolve(0.25), 1, 2},
  };
  for (const Case& each : cases) {
    const auto label = inContainer<UILabel>();
    label->setText("Name");
    platform::UIViewTransitionLog blanking;
    skeletonise(*label, solidConfig(each.transition));
    EXPECT_EQ(blanking.records().size(), each.blankingSteps) << each.name;
    // The colour is clear straight after `skeletonise`, even when the step cross-dissolves.
    EXPECT_TRUE(label->textColor()->isEqual(*UIColor::clear())) << each.name << ": blanked at once";

    platform::UIViewTransitionLog restoring;
    unskeletonise(*label, each.transition);
    EXPECT_EQ(restoring.records().size(), each.restoringSteps) << each.name;
    for (const auto& record : restoring.records()) {
      EXPECT_EQ(record.view.lock(), label);
      EXPECT_EQ(record.duration, 0.25);
      // Every restoring step dissolves the label itself, with the 0.25 s of the transition.
      EXPECT_EQ(record.options, platform::UIViewAnimationOptions::transitionCrossDissolve());
    }
    // A label that never had a colour set returns to the default label colour.
    EXPECT_TRUE(label->textColor()->isEqual(*UIColor::label())) << each.name;
  }
}

TEST_F(ViewStateTest, BlankingFollowsTheShowAndRestoringTheHide) {
  const auto imageView = inContainer<UIImageView>();
  imageView->setImage(picture());

  platform::UIViewTransitionLog log;
  skeletonise(*imageView, solidConfig(SkeletonTransitionStyle::crossDissolve(0.4)));
  unskeletonise(*imageView, SkeletonTransitionStyle::crossDissolve(0.1));

  // One blanking step with the show's 0.4 s, then two restoring steps with the hide's 0.1 s,
  // because `unskeletonise` sets the hide transition before restoring.
  ASSERT_EQ(log.records().size(), 3U);
  EXPECT_EQ(log.records()[0].duration, 0.4);
  EXPECT_EQ(log.records()[1].duration, 0.1);
  EXPECT_EQ(log.records()[2].duration, 0.1);
}

}  // namespace
}  // namespace morvik
