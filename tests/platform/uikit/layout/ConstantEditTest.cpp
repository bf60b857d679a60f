/*
 * Checks that editing constraint constants on a tree already laid out gives the same frames as a
 * new tree built with those constants. Screen builds a window with a sheet, wrapping text and a
 * footer, and keeps the constraints whose constants change. apply edits those constraints and lays
 * the tree out again. frames gives the three frames that are compared. The second test adds a view
 * and its constraints between edits, all before one layout pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

// A changed constant reaches the solver as one edit, without a pass over
// the tree; the frames must come out as a tree laid out from scratch with
// the same constants lays them out.
namespace platform {
namespace {

// Text that wraps: 20 points a line, as many lines as 600 points of text need.
class WrappingView : public UIView {
public:
  WrappingView() { setTranslatesAutoresizingMaskIntoConstraints(false); }
  CGSize intrinsicContentSize() const override { return {600, 20}; }
  std::optional<CGFloat> intrinsicContentHeight(CGFloat width) const override {
    // At the default inset the text is 370 wide, and 600 / 370 rounds up to 2 lines, 40 points; at
    // an inset of 120 it is 150 wide, 4 lines, 80 points. The inner max keeps a zero width from
    // dividing by zero, and the outer max keeps at least one line.
    return 20 * std::max(1.0, std::ceil(600 / std::max(width, 1.0)));
  }
};

struct Constants {
  // These defaults are the constants the edited screen starts from.
  CGFloat sheetTop = 400;
  CGFloat textInset = 10;
  CGFloat footerHeight = 40;
  bool footerOnSafeArea = true;
};

// A window with safe-area insets; a sheet pinned to the bottom, its top
// edited; wrapping text inside it whose insets are edited; a footer on the
// sheet's safe area (which changes as the sheet moves past the window's).
struct Screen {
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 390, 844});
  std::shared_ptr<UIView> sheet = make<UIView>();
  std::shared_ptr<WrappingView> text = make<WrappingView>();
  std::shared_ptr<UIView> footer = make<UIView>();
  std::shared_ptr<NSLayoutConstraint> sheetTop, textLeading, textTrailing, footerHeight, footerOnSafeArea,
      footerOnSheet;

  explicit Screen(const Constants& constants) {
    window->setSafeAreaInsets({47, 0, 34, 0});
    for (const auto& view : {sheet, footer}) {
      view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    window->addSubview(sheet);
    sheet->addSubview(text);
    sheet->addSubview(footer);
    sheetTop = sheet->topAnchor()->constraintEqualToAnchor(window->topAnchor(), constants.sheetTop);
    textLeading = text->leadingAnchor()->constraintEqualToAnchor(sheet->leadingAnchor(), constants.textInset);
    textTrailing = text->trailingAnchor()->constraintEqualToAnchor(sheet->trailingAnchor(), -constants.textInset);
    footerHeight = footer->heightAnchor()->constraintEqualToConstant(constants.footerHeight);
    // Both footer bottoms are built, but only the one constants.footerOnSafeArea picks is made
    // active.
    footerOnSafeArea = footer->bottomAnchor()->constraintEqualToAnchor(sheet->safeAreaLayoutGuide()->bottomAnchor());
    footerOnSheet = footer->bottomAnchor()->constraintEqualToAnchor(sheet->bottomAnchor());
    NSLayoutConstraint::activateConstraints(
        {sheetTop, sheet->leftAnchor()->constraintEqualToAnchor(window->leftAnchor()),
         sheet->rightAnchor()->constraintEqualToAnchor(window->rightAnchor()),
         sheet->heightAnchor()->constraintEqualToAnchor(window->heightAnchor(), -62), textLeading, textTrailing,
         text->topAnchor()->constraintEqualToAnchor(sheet->topAnchor(), 16), footerHeight,
         footer->leftAnchor()->constraintEqualToAnchor(sheet->leftAnchor()),
         footer->rightAnchor()->constraintEqualToAnchor(sheet->rightAnchor())});
    (constants.footerOnSafeArea ? footerOnSafeArea : footerOnSheet)->setActive(true);
    window->layoutIfNeeded();
  }

  void apply(const Constants& constants) {
    sheetTop->setConstant(constants.sheetTop);
    textLeading->setConstant(constants.textInset);
    textTrailing->setConstant(-constants.textInset);
    footerHeight->setConstant(constants.footerHeight);
    // The old constraint is turned off before the new one is turned on, so the two bottoms never
    // both hold.
    if (footerOnSafeArea->isActive() != constants.footerOnSafeArea) {
      (constants.footerOnSafeArea ? footerOnSheet : footerOnSafeArea)->setActive(false);
      (constants.footerOnSafeArea ? footerOnSafeArea : footerOnSheet)->setActive(true);
    }
    window->layoutIfNeeded();
  }

  std::vector<CGRect> frames() const { return {sheet->frame(), text->frame(), footer->frame()}; }
};

TEST(ConstantEditTest, EditedConstantsLayOutAsAFreshTreeWould) {
  const struct {
    std::string name;
    Constants constants;
  } steps[] = {
      {"the sheet rises", {100, 10, 40, true}},
      {"and falls below the safe area", {700, 10, 40, true}},
      {"the text narrows to more lines", {700, 120, 40, true}},
      {"the footer grows", {650.5, 120, 66, true}},
      {"the footer leaves the safe area, the sheet moves", {300, 120, 66, false}},
      {"back on the safe area", {820, 15, 20, true}},
      {"a half-pixel top", {333.3333, 15, 20, true}},
  };
  // The edited screen is carried from step to step, so each step's edits start from the step
  // before.
  Screen edited(Constants{});
  for (const auto& step : steps) {
    edited.apply(step.constants);
    const Screen fresh(step.constants);
    EXPECT_EQ(edited.frames(), fresh.frames()) << step.name;
  }
}

TEST(ConstantEditTest, AnEditFollowedByAStructuralChangeInTheSamePassIsSolvedInFull) {
  Screen screen(Constants{});
  // The edit, the structural change and the second edit all come before the single layout pass.
  screen.sheetTop->setConstant(200);
  const auto extra = make<UIView>();
  extra->setTranslatesAutoresizingMaskIntoConstraints(false);
  screen.sheet->addSubview(extra);
  NSLayoutConstraint::activateConstraints({extra->topAnchor()->constraintEqualToAnchor(screen.text->bottomAnchor()),
                                           extra->leftAnchor()->constraintEqualToAnchor(screen.sheet->leftAnchor()),
                                           extra->widthAnchor()->constraintEqualToConstant(50),
                                           extra->heightAnchor()->constraintEqualToConstant(50)});
  screen.textLeading->setConstant(20);
  screen.window->layoutIfNeeded();
  // The sheet's y shows that the first edit survived the structural change.
  EXPECT_EQ(screen.sheet->frame().origin.y, 200);
  // The frame is in the sheet's coordinates: 16 below the sheet's top, plus the text's 40 points.
  EXPECT_EQ(extra->frame(), (CGRect{0, 16 + 40, 50, 50}));  // 350 wide: two lines of text
}

}  // namespace
}  // namespace platform
