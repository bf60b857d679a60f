/*
 * Checks text views and text fields with the fixed-advance test engine installed for each test. It
 * covers text and attributed text as separate states, drawing from the top inside insets, content
 * size growing with wrapped lines, scrolling by the content offset, and a field's placeholder
 * shown only while its text is empty. Pixel checks sample a 2x rendering at points chosen from the
 * engine's box glyphs.
 */
#include "platform/uikit/text/UITextView.h"

#include <gtest/gtest.h>

#include "platform/uikit/render/ViewRenderer.h"
#include "platform/uikit/text/UITextField.h"
#include "tests/support/FixedAdvanceTextEngine.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kClear{0, 0, 0, 0};

class UITextViewTest : public ::testing::Test {
protected:
  // Installs the test engine for the fixture's lifetime, so every measurement below uses its fixed
  // advances.
  morvik::testing::ScopedTextEngine engine;
};

TEST_F(UITextViewTest, KeepsTextAndAttributedTextApartAndHasNoFontUnlessGiven) {
  const auto view = make<UITextView>();
  EXPECT_EQ(view->font(), nullptr);
  EXPECT_EQ(view->textColor(), nullptr);
  EXPECT_TRUE(view->isScrollEnabled());
  view->setAttributedText(make<NSAttributedString>("Ivan"));
  EXPECT_EQ(view->text(), "Ivan");
  // Setting plain text clears the attributed text, as it does on a label.
  view->setText("Petr");
  EXPECT_EQ(view->attributedText(), nullptr);
}

// The test engine draws a character as a box: 12-point text is 6 wide and 12 high.
TEST_F(UITextViewTest, DrawsFromTheTopInsideItsInsetsAndScrollsByTheContentOffset) {
  const auto view = make<UITextView>(CGRect{0, 0, 60, 60});
  view->setText("ab cd ef");
  RenderedImage image = ViewRenderer::render(*view, 2);
  // The first box starts at (5, 8), from a 5-point side inset and an 8-point top inset, so (6, 9)
  // lies inside it and (4, 9) just to its left.
  EXPECT_EQ(image.pixelAtPoint({6, 9}), kBlack) << "from (5, 8)";
  EXPECT_EQ(image.pixelAtPoint({4, 9}), kClear);
  // Eight characters × 6 = 48 points fit the 50 points left by the 5-point side insets, so nothing
  // is drawn on a second line at y 30.
  EXPECT_EQ(image.pixelAtPoint({6, 30}), kClear) << "50 wide holds one line";
  // Lines are 14.4 apart; the insets add 16.
  view->layoutIfNeeded();
  // 14.4 is 1.2 × 12, and 16 is the 8-point top and bottom insets together.
  EXPECT_DOUBLE_EQ(view->contentSize().height, 14.4 + 16);
  // Eleven characters need 66 points, more than 50, so the text wraps onto a second line.
  view->setText("ab cd ef gh");
  view->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(view->contentSize().height, 2 * 14.4 + 16);
  EXPECT_EQ(view->contentSize().width, 60);

  // Scrolling down 4 moves the first box's top from 8 to 4, so (6, 5) is now inside it.
  view->setContentOffset({0, 4}, false);
  EXPECT_EQ(view->contentOffset(), (CGPoint{0, 4}));
  image = ViewRenderer::render(*view, 2);
  EXPECT_EQ(image.pixelAtPoint({6, 5}), kBlack);
}

TEST_F(UITextViewTest, AFieldShowsItsPlaceholderOnlyWhileItsTextIsEmpty) {
  const auto field = make<UITextField>(CGRect{0, 0, 100, 30});
  // resignFirstResponder returns true here even though the field was never made first responder.
  EXPECT_TRUE(field->resignFirstResponder());
  field->setPlaceholder("Phone");
  const auto atTextStart = [&] { return ViewRenderer::render(*field, 2).pixelAtPoint({1, 15}); };
  // Alpha 64 at the start of the text marks the grey placeholder; black ink would have alpha 255.
  EXPECT_EQ(atTextStart().alpha, 64) << "the placeholder in grey";
  field->setText("+7");
  EXPECT_EQ(atTextStart(), kBlack);
  // An empty attributed string counts as empty text, so the placeholder shows again and is still
  // set.
  field->setAttributedText(make<NSAttributedString>("", NSAttributedStringAttributes{}));
  EXPECT_EQ(atTextStart().alpha, 64);
  EXPECT_EQ(field->placeholder(), "Phone");
}

}  // namespace
}  // namespace platform
