/*
 * Builds one card of labels with the real text engine, renders it at 3x and compares the image
 * with a stored PNG. The labels use the system face, the bold face and a registered face, with
 * centred and right alignment, a text colour, two-line wrapping and one-line tail truncation.
 */
#include <gtest/gtest.h>

#include "platform/uikit/render/ViewRenderer.h"
#include "platform/uikit/text/UILabel.h"
#include "tests/support/CorporateFonts.h"
#include "tests/support/SnapshotTesting.h"

namespace platform {
namespace {

// Each label gets a pale blue background so its frame shows in the image around its text.
std::shared_ptr<UILabel> label(const std::string& text, const std::shared_ptr<UIFont>& font, const CGRect& frame) {
  auto view = make<UILabel>(frame);
  view->setText(text);
  view->setFont(font);
  view->setBackgroundColor(UIColor::withRed(0.9, 0.95, 1, 1));
  return view;
}

// What a person checks: real glyphs, unhinted, in the right faces; centring
// and right alignment; two wrapped lines ending in "…"; colour.
TEST(TextSnapshotTest, LabelsWithTheRealTextEngine) {
  const auto card = make<UIView>(CGRect{0, 0, 240, 200});
  card->setBackgroundColor(UIColor::white());
  card->addSubview(label("Login with Morvik ID", UIFont::systemFont(16), {10, 10, 220, 24}));
  const auto bold = label("Войти с Morvik ID", UIFont::boldSystemFont(16), {10, 40, 220, 24});
  bold->setTextAlignment(NSTextAlignment::center);
  card->addSubview(bold);
  const auto corporate =
      label("QV Sans Text Semibold", morvik::testing::corporateFont("QVSansText-Semibold", 15), {10, 70, 220, 24});
  corporate->setTextAlignment(NSTextAlignment::right);
  corporate->setTextColor(UIColor::withRed(0.08, 0.56, 0.17, 1));
  card->addSubview(corporate);
  // A 40-point frame allows the two 14-point lines the limit below sets; the sentence is longer
  // than two lines of 220 points, so the second line ends in an ellipsis.
  const auto wrapped = label("A long text that wraps onto a second line and is cut there with an ellipsis",
                             UIFont::systemFont(14), {10, 100, 220, 40});
  wrapped->setNumberOfLines(2);
  card->addSubview(wrapped);
  // This label keeps the default of one line with tail truncation, in a frame only 150 wide.
  card->addSubview(label("Truncated at the tail of one line", UIFont::systemFont(14), {10, 150, 150, 20}));

  // Scale 3 matches the @3x reference image named here.
  EXPECT_TRUE(morvik::testing::matchesSnapshot(ViewRenderer::render(*card, 3),
                                               "tests/platform/uikit/text/snapshots/labels@3x.png", 8));
}

}  // namespace
}  // namespace platform
