/*
 * Tests the spinner and the progress bar: their sizes by style, the spinner hiding while stopped,
 * progress held within 0 to 1, and what ViewRenderer draws for each. The drawing is read back
 * pixel by pixel at chosen points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIProgressView.h"
#include "platform/uikit/render/ViewRenderer.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

TEST(UIActivityIndicatorViewTest, IsSizedByItsStyleAndShownOnlyWhileAnimating) {
  EXPECT_EQ(make<UIActivityIndicatorView>()->intrinsicContentSize(), (CGSize{20, 20}));
  EXPECT_EQ(make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::large)->frame(), (CGRect{0, 0, 37, 37}));

  const auto spinner = make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium);
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_TRUE(spinner->isHidden());
  spinner->startAnimating();
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_FALSE(spinner->isHidden());
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
  // Turning hiding off shows the stopped spinner at once.
  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
}

TEST(UIActivityIndicatorViewTest, DrawsItsSpokesInItsColour) {
  const auto spinner = make<UIActivityIndicatorView>();
  spinner->setColor(UIColor::withRed(1, 1, 1, 1));
  spinner->startAnimating();
  const RenderedImage image = ViewRenderer::render(*spinner, 3);
  // In the 20x20 default spinner, x 10 is the centre line and y 2.5 is near the top edge.
  EXPECT_EQ(image.pixelAtPoint({10, 2.5}), (Pixel{255, 255, 255, 255})) << "the first spoke, at the top";
  EXPECT_EQ(image.pixelAtPoint({10, 10}).alpha, 0) << "the centre stays clear";
}

TEST(UIProgressViewTest, KeepsItsProgressWithinZeroAndOne) {
  const auto bar = make<UIProgressView>(UIProgressViewStyle::bar);
  const struct {
    float given;
    float kept;
  } rows[] = {{0.25F, 0.25F}, {-1, 0}, {2, 1}, {1, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& row : rows) {
    // Animated or not, progress() reports the clamped value at once.
    bar->setProgress(row.given, true);
    EXPECT_EQ(bar->progress(), row.kept) << row.given;
  }
  EXPECT_EQ(bar->progressViewStyle(), UIProgressViewStyle::bar);
}

TEST(UIProgressViewTest, FillsTheShareDoneOverTheTrack) {
  const auto bar = make<UIProgressView>();
  bar->setFrame({0, 0, 100, 2});
  bar->setProgressTintColor(UIColor::withRed(0, 0, 1, 1));
  bar->setTrackTintColor(UIColor::withRed(1, 0, 0, 1));
  bar->setProgress(0.3F);
  const RenderedImage image = ViewRenderer::render(*bar, 2);
  // 0.3 of 100 points fills to x 30, so x 29 lies inside the progress tint and x 31 lies on the
  // track.
  EXPECT_EQ(image.pixelAtPoint({29, 1}), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(image.pixelAtPoint({31, 1}), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace platform
