/*
 * Checks the gradient views. TwoGradientView's horizontal and diagonal flags pick the layer's
 * start and end points at layout. ThreeGradientView resolves its colours for the view's interface
 * style and sets fixed locations at layout. Setting a colour on the two-colour view recolours the
 * layer at once, while its locations still wait for a layout.
 */
#include "kit/GradientViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using platform::CGPoint;
using platform::UIColor;

class GradientViewsTest : public testing::MainLoopTest {};

// The layer holds CGColorRefs, so colours are compared by CGColorEqualToColor in order rather than
// by pointer; a different count is a mismatch.
bool sameColors(const std::vector<platform::CGColorRef>& colors,
                const std::vector<std::shared_ptr<UIColor>>& expected) {
  if (colors.size() != expected.size()) {
    return false;
  }
  for (std::size_t index = 0; index < colors.size(); ++index) {
    if (!platform::CGColorEqualToColor(colors[index], expected[index]->cgColor())) {
      return false;
    }
  }
  return true;
}

TEST_F(GradientViewsTest, TheTwoFlagsChooseTheDirection) {
  const struct {
    bool horizontal, diagonal;
    CGPoint start, end;
  } cases[] = {
      {false, false, {0.5, 0}, {0.5, 1}},
      {false, true, {0, 0}, {1, 1}},
      {true, false, {0, 0.5}, {1, 0.5}},
      {true, true, {1, 0}, {0, 1}},
  };
  for (const auto& [horizontal, diagonal, start, end] : cases) {
    SCOPED_TRACE(std::to_string(horizontal) + " " + std::to_string(diagonal));
    const auto view = platform::make<TwoGradientView>(platform::CGRect{0, 0, 100, 40});
    view->setHorizontalMode(horizontal);
    view->setDiagonalMode(diagonal);
    // The points are only set by a layout pass, so one is forced here.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->gradientLayer()->startPoint(), start);
    EXPECT_EQ(view->gradientLayer()->endPoint(), end);
  }
}

TEST_F(GradientViewsTest, LayoutAppliesLocationsAndTheColoursResolvedForTheViewsStyle) {
  const auto view = platform::make<ThreeGradientView>(platform::CGRect{0, 0, 100, 40});
  EXPECT_EQ(view->startColor(), UIColor::black());
  EXPECT_EQ(view->midColor(), UIColor::gray());
  EXPECT_EQ(view->endColor(), UIColor::white());
  // The dark override is set before layout, so the palette colour resolves to its dark variant:
  // RGB 70, 68, 80 out of 255.
  view->setOverrideUserInterfaceStyle(platform::UIUserInterfaceStyle::dark);
  view->setMidColor(Palette::listGradientStart());
  view->setNeedsLayout();
  view->layoutIfNeeded();

  EXPECT_EQ(view->gradientLayer()->locations(), (std::vector<platform::CGFloat>{0.05, 0.45, 0.95}));
  const auto darkMid = UIColor::withRed(70 / 255.0, 68 / 255.0, 80 / 255.0, 1);
  EXPECT_TRUE(sameColors(view->gradientLayer()->colors(), {UIColor::black(), darkMid, UIColor::white()}));
}

TEST_F(GradientViewsTest, SettingAColourOfTheTwoColourViewRecoloursAtOnce) {
  const auto view = platform::make<TwoGradientView>(platform::CGRect{0, 0, 100, 40});
  view->setStartColor(Palette::primaryGreen());
  EXPECT_TRUE(sameColors(view->gradientLayer()->colors(), {Palette::primaryGreen(), UIColor::white()}));
  view->setEndColor(Palette::accentOrange());
  EXPECT_TRUE(sameColors(view->gradientLayer()->colors(), {Palette::primaryGreen(), Palette::accentOrange()}));
  // Colours are set on the layer without a layout, but the locations stay unset until one runs.
  EXPECT_FALSE(view->gradientLayer()->locations().has_value()) << "locations wait for the layout";
}

}  // namespace
}  // namespace morvik
