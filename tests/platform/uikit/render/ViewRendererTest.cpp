/*
 * Checks that ViewRenderer::render turns a view tree into a bitmap at a given scale. It covers
 * backgrounds, corner masks with and without clipping, gradient layers, hidden and translucent
 * subviews, borders, shape layers with fill rules and masks, custom drawing, and the bounds origin
 * as a scroll offset. Each test builds views with the coloured helper, renders them through the
 * fixture and samples pixels with pixelAtPoint, which takes points, so the expected coordinates
 * hold at every scale. The parameterised suite runs every test at 2x and 3x. Two tests cover
 * buffer reuse across renders and across threads, and a final test compares a composed card with a
 * stored PNG at 2x.
 */
#include "platform/uikit/render/ViewRenderer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/quartzcore/CAShapeLayer.h"
#include "platform/uikit/UIBezierPath.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIView.h"
#include "tests/support/SnapshotTesting.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

// Channels are red, green, blue and alpha in 0–255. Uncovered areas read as kTransparent, with
// every channel zero.
constexpr Pixel kTransparent{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// A view backed by a gradient layer, as gradient views are.
class GradientView : public UIView {
public:
  using UIView::UIView;
  // The cast is valid only because makeBackingLayer below creates a CAGradientLayer for every
  // GradientView.
  CAGradientLayer& gradient() const { return static_cast<CAGradientLayer&>(*layer()); }

protected:
  // With this override layer() is the gradient itself, so the gradient's colours, points and
  // locations become the view's own picture.
  std::shared_ptr<CALayer> makeBackingLayer() const override { return make<CAGradientLayer>(); }
};

// A view that draws its own content: a blue square in its top-left quarter.
class DrawingView : public UIView {
public:
  using UIView::UIView;
  // For the 40 × 40 view rendered below, the fill covers 0–20 on each axis, which is why (5, 5)
  // reads blue and (30, 30) transparent.
  void draw(const CGRect& rect) const override {
    CGContext* context = UIGraphicsGetCurrentContext();
    context->setFillColor(*UIColor::withRed(0, 0, 1, 1)->cgColor());
    context->fill({rect.origin, {rect.size.width / 2, rect.size.height / 2}});
  }
};

// The tests pass a null colour where the view itself should add nothing and only its subviews or
// sublayers should show.
std::shared_ptr<UIView> coloured(const CGRect& frame, const std::shared_ptr<UIColor>& color) {
  auto view = make<UIView>(frame);
  view->setBackgroundColor(color);
  return view;
}

// Used where interpolation or blending rounds, so exact equality would be too strict; where names
// the failing sample.
void expectPixelNear(const Pixel& actual, const Pixel& expected, int tolerance, const std::string& where) {
  EXPECT_NEAR(actual.red, expected.red, tolerance) << where;
  EXPECT_NEAR(actual.green, expected.green, tolerance) << where;
  EXPECT_NEAR(actual.blue, expected.blue, tolerance) << where;
  EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << where;
}

// The parameter is the device scale. render passes it through, so every TEST_P runs once for each
// value in INSTANTIATE_TEST_SUITE_P.
class ViewRendererTest : public ::testing::TestWithParam<CGFloat> {
protected:
  CGFloat scale() const { return GetParam(); }
  RenderedImage render(const UIView& view) const { return ViewRenderer::render(view, scale()); }
};

TEST_P(ViewRendererTest, TheBackgroundFillsThePictureAtTheDevicesScale) {
  const auto view = coloured({100, 100, 40, 30}, UIColor::withRed(1, 0, 0, 1));
  const RenderedImage image = render(*view);
  // A 40 × 30 view gives 80 × 60 pixels at scale 2 and 120 × 90 at scale 3. The frame's origin
  // (100, 100) does not shift the picture, which starts at the view's own top-left.
  EXPECT_EQ(image.width(), static_cast<int>(40 * scale()));
  EXPECT_EQ(image.height(), static_cast<int>(30 * scale()));
  EXPECT_EQ(image.pixelAtPoint({0, 0}), kRed);
  EXPECT_EQ(image.pixelAtPoint({39.9, 29.9}), kRed);
}

TEST_P(ViewRendererTest, RoundedCornersMaskTheSubviewsWhereTheyAreMasked) {
  const auto card = coloured({0, 0, 100, 100}, nullptr);
  card->layer()->setCornerRadius(20);
  card->setClipsToBounds(true);
  card->addSubview(coloured({0, 0, 100, 100}, UIColor::withRed(0, 0, 1, 1)));
  RenderedImage image = render(*card);
  // With radius 20, (1, 1) lies outside the arc and (50, 50) inside. (10, 1) is inside the
  // corner's 20 × 20 square but beyond the arc, and (20, 1) is where the straight top edge begins.
  EXPECT_EQ(image.pixelAtPoint({1, 1}), kTransparent);
  EXPECT_EQ(image.pixelAtPoint({98.5, 98.5}), kTransparent);
  EXPECT_EQ(image.pixelAtPoint({50, 50}), kBlue);
  EXPECT_EQ(image.pixelAtPoint({10, 1}), kTransparent);  // inside the square, outside the arc
  EXPECT_EQ(image.pixelAtPoint({20, 1}), kBlue);

  // Only the two top corners stay rounded, so the bottom-left point (1, 98.5) now shows the blue
  // subview while (1, 1) stays cut.
  card->layer()->setMaskedCorners(CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMaxXMinYCorner());
  image = render(*card);
  EXPECT_EQ(image.pixelAtPoint({1, 1}), kTransparent);
  EXPECT_EQ(image.pixelAtPoint({1, 98.5}), kBlue);

  card->setClipsToBounds(false);  // the subview is no longer cut
  EXPECT_EQ(render(*card).pixelAtPoint({1, 1}), kBlue);
}

TEST_P(ViewRendererTest, GradientsRunFromStartToEndColour) {
  const auto view = make<GradientView>(CGRect{0, 0, 20, 100});
  view->gradient().setColors({UIColor::withRed(1, 0, 0, 1)->cgColor(), UIColor::withRed(0, 0, 1, 1)->cgColor()});
  RenderedImage image = render(*view);
  expectPixelNear(image.pixelAtPoint({10, 0}), kRed, 4, "top");
  expectPixelNear(image.pixelAtPoint({10, 99.9}), kBlue, 4, "bottom");
  // With two colours and the default points the gradient runs top to bottom, so y = 50 of 100 is
  // halfway: about 128 red and 128 blue.
  expectPixelNear(image.pixelAtPoint({10, 50}), {128, 0, 128, 255}, 4, "middle");

  // Locations 0.5 and 1 hold pure red up to the middle, so y = 40 stays red within 1.
  view->gradient().setLocations(std::vector<CGFloat>{0.5, 1});
  image = render(*view);
  expectPixelNear(image.pixelAtPoint({10, 40}), kRed, 1, "before the first location");

  // Unit points (0, 0.5) to (1, 0.5) turn the gradient horizontal, and a null location list
  // spreads the colours evenly again.
  view->gradient().setStartPoint({0, 0.5});
  view->gradient().setEndPoint({1, 0.5});
  view->gradient().setLocations(std::nullopt);
  image = render(*view);
  expectPixelNear(image.pixelAtPoint({0, 50}), kRed, 16, "left");
  expectPixelNear(image.pixelAtPoint({19.9, 50}), kBlue, 16, "right");
}

TEST_P(ViewRendererTest, AGradientKeepsToItsRoundedCorners) {
  const auto view = make<GradientView>(CGRect{0, 0, 40, 40});
  // Both colours are red, so the fill is uniform and any transparent pixel comes from the corner.
  // A radius of 20 on 40 × 40 leaves (1, 1) outside, even with clipsToBounds unset.
  view->gradient().setColors({UIColor::withRed(1, 0, 0, 1)->cgColor(), UIColor::withRed(1, 0, 0, 1)->cgColor()});
  view->layer()->setCornerRadius(20);
  const RenderedImage image = render(*view);
  expectPixelNear(image.pixelAtPoint({20, 20}), kRed, 1, "centre");
  expectPixelNear(image.pixelAtPoint({1, 1}), kTransparent, 1, "outside the rounded corner");
}

TEST_P(ViewRendererTest, HiddenAndTranslucentViewsAndBorders) {
  const auto root = coloured({0, 0, 60, 20}, UIColor::black());
  const auto hidden = coloured({0, 0, 20, 20}, UIColor::white());
  hidden->setHidden(true);
  const auto faded = coloured({20, 0, 20, 20}, UIColor::white());
  // Half-alpha white over the black root gives 255 × 0.5 ≈ 128 in each colour channel.
  faded->setAlpha(0.5);
  const auto bordered = coloured({40, 0, 20, 20}, UIColor::black());
  bordered->layer()->setBorderWidth(2);
  bordered->layer()->setBorderColor(UIColor::withRed(1, 0, 0, 1)->cgColor());
  for (const auto& child : {hidden, faded, bordered}) {
    root->addSubview(child);
  }
  const RenderedImage image = render(*root);
  // The hidden white child draws nothing, so its area shows the black root.
  EXPECT_EQ(image.pixelAtPoint({10, 10}), (Pixel{0, 0, 0, 255}));
  expectPixelNear(image.pixelAtPoint({30, 10}), {128, 128, 128, 255}, 1, "half white over black");
  // The 2-point border lies inside the bordered view's frame from x = 40, so x = 40.5 is red while
  // x = 50 is the view's black fill.
  EXPECT_EQ(image.pixelAtPoint({40.5, 10}), kRed);
  EXPECT_EQ(image.pixelAtPoint({50, 10}), (Pixel{0, 0, 0, 255}));
}

TEST_P(ViewRendererTest, ShapeLayersMasksAndDrawnContent) {
  const auto root = coloured({0, 0, 100, 50}, nullptr);
  const auto ring = make<CAShapeLayer>();
  auto path = UIBezierPath::rect({0, 0, 50, 50});
  // The outer 50 × 50 square plus the inner 30 × 30 one, filled even-odd, leave a 10-point ring
  // with an empty middle. (5, 25) falls on the ring and (25, 25) in the hole.
  path->append(*UIBezierPath::rect({10, 10, 30, 30}));
  ring->setPath(path->cgPath());
  ring->setFillRule(CAShapeLayerFillRule::evenOdd);
  ring->setFrame({0, 0, 50, 50});
  root->layer()->addSublayer(ring);

  const auto masked = coloured({50, 0, 50, 50}, UIColor::withRed(1, 0, 0, 1));
  const auto mask = make<CAShapeLayer>();
  // The mask path is in the masked view's own coordinates and covers its left 25 of 50 points.
  // Root x 60 is therefore inside the mask and x 90 outside.
  mask->setPath(UIBezierPath::rect({0, 0, 25, 50})->cgPath());
  masked->layer()->setMask(mask);
  root->addSubview(masked);

  const RenderedImage image = render(*root);
  EXPECT_EQ(image.pixelAtPoint({5, 25}), (Pixel{0, 0, 0, 255}));  // the ring, filled black by default
  EXPECT_EQ(image.pixelAtPoint({25, 25}), kTransparent);          // its even-odd hole
  EXPECT_EQ(image.pixelAtPoint({60, 25}), kRed);
  EXPECT_EQ(image.pixelAtPoint({90, 25}), kTransparent);  // outside the mask

  const auto drawing = make<DrawingView>(CGRect{0, 0, 40, 40});
  const RenderedImage drawn = render(*drawing);
  EXPECT_EQ(drawn.pixelAtPoint({5, 5}), kBlue);
  EXPECT_EQ(drawn.pixelAtPoint({30, 30}), kTransparent);
}

TEST_P(ViewRendererTest, TheBoundsOriginScrollsTheContent) {
  const auto root = coloured({0, 0, 50, 50}, nullptr);
  root->addSubview(coloured({0, 100, 50, 50}, UIColor::withRed(1, 0, 0, 1)));
  // A bounds origin of (0, 100) shows content from y = 100 down, where the red subview sits, so
  // the root's point (25, 25) is content point (25, 125).
  root->setBounds({0, 100, 50, 50});
  EXPECT_EQ(render(*root).pixelAtPoint({25, 25}), kRed);
}

// The renderer draws each picture into the last one's buffer once that
// picture is gone: nothing of it may show, and a picture still held must
// keep its pixels.
TEST_P(ViewRendererTest, EachPictureShowsOnlyItsOwnViewsWhateverCameBefore) {
  const auto red = coloured({0, 0, 30, 20}, UIColor::withRed(1, 0, 0, 1));
  const auto blue = coloured({0, 0, 30, 20}, UIColor::withRed(0, 0, 1, 1));
  const auto clear = coloured({0, 0, 30, 20}, nullptr);
  // This picture is dropped at once, so the next render of the same size may reuse its buffer;
  // afterRed must still come out transparent.
  render(*red);

  const RenderedImage afterRed = render(*clear);
  const RenderedImage held = render(*red);
  // held and its copy both stay alive across the blue render, so that render must not draw into
  // the pixels they read.
  const RenderedImage copy = held;
  const RenderedImage whileHeld = render(*blue);

  // The first and last points sit at opposite corners and the middle one at the centre, so
  // leftovers anywhere in the buffer would show.
  for (const CGPoint point : {CGPoint{0, 0}, CGPoint{15, 10}, CGPoint{29.9, 19.9}}) {
    EXPECT_EQ(afterRed.pixelAtPoint(point), kTransparent);
    EXPECT_EQ(held.pixelAtPoint(point), kRed);
    EXPECT_EQ(copy.pixelAtPoint(point), kRed);
    EXPECT_EQ(whileHeld.pixelAtPoint(point), kBlue);
  }
}

// A copy of a picture may be read and let go on another thread; the next
// picture of that size is drawn into the same buffer, after those reads. The
// main thread learns of the release only through an unordered flag, so
// nothing but the renderer's own hand-over orders the reads before the
// clearing (ThreadSanitizer reports the clearing if that hand-over is missing).
TEST_P(ViewRendererTest, APictureLetGoOnAnotherThreadIsDrawnOverOnlyAfterItsReads) {
  const auto red = coloured({0, 0, 30, 20}, UIColor::withRed(1, 0, 0, 1));
  const auto blue = coloured({0, 0, 30, 20}, UIColor::withRed(0, 0, 1, 1));
  std::atomic<bool> letGo{false};
  Pixel seenThere;
  // The picture moves into the lambda through a unique_ptr, so the reader thread alone reads and
  // releases it.
  std::thread reader([picture = std::make_unique<RenderedImage>(render(*red)), &seenThere, &letGo]() mutable {
    seenThere = picture->pixelAtPoint({15, 10});
    picture.reset();
    // Relaxed ordering gives no happens-before edge to the main thread's load, so this flag does
    // not order the read above before the next render.
    letGo.store(true, std::memory_order_relaxed);
  });
  // The wait is bounded, so a stuck reader fails the test after 10 s instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!letGo.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  const bool released = letGo.load(std::memory_order_relaxed);

  // Rendered before join, so the join cannot be what orders the reader's accesses before this
  // render.
  const RenderedImage next = render(*blue);
  reader.join();
  // Asserted only after join, so the thread is never left joinable when a failed ASSERT returns
  // from the test.
  ASSERT_TRUE(released) << "the other thread did not let go of its picture within 10 s";
  EXPECT_EQ(seenThere, kRed);
  EXPECT_EQ(next.pixelAtPoint({15, 10}), kBlue);
}

TEST_P(ViewRendererTest, AViewLargerThanAPictureCanBeIsAnEmptyPicture) {
  // At scale 2 or 3, 20000 points is 40000 or 60000 pixels wide. The renderer answers with a 0 × 0
  // picture, and a read from it gives transparent rather than failing.
  const auto huge = coloured({0, 0, 20000, 10}, UIColor::withRed(1, 0, 0, 1));
  const RenderedImage image = render(*huge);
  EXPECT_EQ(image.width(), 0);
  EXPECT_EQ(image.height(), 0);
  EXPECT_EQ(image.pixelAtPoint({5, 5}), kTransparent);
}

// Each instance is named from the integer part of its scale, giving 2x and 3x.
INSTANTIATE_TEST_SUITE_P(Scales, ViewRendererTest, ::testing::Values(2.0, 3.0),
                         [](const auto& testCase) { return std::to_string(static_cast<int>(testCase.param)) + "x"; });

// A card as screens draw them: a shadow carrier around a rounded, bordered
// container that clips a gradient strip and a pill.
std::shared_ptr<UIView> sampleCard() {
  const auto backdrop = coloured({0, 0, 120, 80}, UIColor::withWhite(0.95, 1));
  const auto card = coloured({10, 10, 100, 60}, UIColor::white());
  card->layer()->setCornerRadius(12);
  card->layer()->setShadowOpacity(0.3F);
  card->layer()->setShadowRadius(4);
  card->layer()->setShadowOffset({0, 2});
  // The container takes the card's bounds, origin (0, 0) and 100 × 60, so it covers the card
  // exactly. Clipping is set on the container, not on the card that carries the shadow.
  const auto container = coloured(card->bounds(), nullptr);
  container->layer()->setCornerRadius(12);
  container->layer()->setBorderWidth(1);
  container->layer()->setBorderColor(UIColor::systemGray()->cgColor());
  container->setClipsToBounds(true);
  const auto strip = make<CAGradientLayer>();
  // The strip's frame is in container coordinates, so its top corners fall under the container's
  // 12-point rounding and clipping.
  strip->setFrame({0, 0, 100, 16});
  strip->setColors({UIColor::withRed(0.13, 0.63, 0.22, 1)->cgColor(), UIColor::withRed(0.1, 0.4, 0.9, 1)->cgColor()});
  strip->setStartPoint({0, 0.5});
  strip->setEndPoint({1, 0.5});
  container->layer()->addSublayer(strip);
  // Given in Display P3 rather than through withRed, so the snapshot also covers a colour defined
  // in that space.
  const auto pill = coloured({16, 30, 68, 20}, UIColor::withDisplayP3(0.76, 0.77, 0.76, 1));
  pill->layer()->setCornerRadius(10);
  container->addSubview(pill);
  card->addSubview(container);
  backdrop->addSubview(card);
  return backdrop;
}

TEST(ViewRendererSnapshotTest, SampleCard) {
  // Rendered at scale 2 only, to match the stored 2x image; any change to the card or to how the
  // renderer draws it changes the expected file.
  EXPECT_TRUE(morvik::testing::matchesSnapshot(ViewRenderer::render(*sampleCard(), 2),
                                               "tests/platform/uikit/render/snapshots/sample-card@2x.png"));
}

}  // namespace
}  // namespace platform
