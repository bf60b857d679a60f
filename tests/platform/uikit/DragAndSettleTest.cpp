#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/quartzcore/CADisplayLink.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedRefreshInterval.h"
#include "tests/support/TouchDriver.h"

// The motion loop of a bottom sheet, end to end on the platform: a scripted
// finger drags the sheet's top constraint, and on release a spring stepped
// by the display link pulls it to rest; every frame is read and any can be
// drawn.
namespace platform {
namespace {

// Follows the pan, then springs the top to `rest` with the release
// velocity (a critically damped implicit step per frame, as a sheet does).
class Sheet : public NSObject {
public:
  Sheet(std::shared_ptr<UIView> view, std::shared_ptr<NSLayoutConstraint> top)
      : view_(std::move(view)), top_(std::move(top)) {}

  void pan(UIGestureRecognizer& recognizer) {
    auto& pan = static_cast<UIPanGestureRecognizer&>(recognizer);
    if (pan.state() == UIGestureRecognizerState::began) {
      start_ = top_->constant();
    }
    top_->setConstant(start_ + pan.translation(view_->superview().get()).y);
    if (pan.state() == UIGestureRecognizerState::ended) {
      velocity_ = pan.velocity(view_->superview().get()).y;
      link_ = make<CADisplayLink>(std::static_pointer_cast<Sheet>(sharedFrom(this)), &Sheet::step);
      link_->add(RunLoop::main(), RunLoop::Mode::common);
    }
  }

  void step(CADisplayLink& link) {
    frames.push_back(view_->frame().origin.y);  // what the last frame laid out
    const double h = link.targetTimestamp() - link.timestamp();
    const double omega = 2 * M_PI / 0.4;
    const double a = 1 + 2 * omega * h;
    const double b = omega * omega * h * h;
    const double x = top_->constant();
    const double next = (x * a + velocity_ * h + rest * b) / (a + b);
    velocity_ = (velocity_ + omega * omega * h * (rest - next)) / (a + b);
    top_->setConstant(next);
    if (std::abs(rest - next) <= 1.0 / 3 && std::abs(x - next) <= 1.0 / 3) {
      link.invalidate();
      link_.reset();
    }
  }

  bool isSettling() const { return link_ != nullptr; }

  const double rest = 100;
  std::vector<double> frames;

private:
  std::shared_ptr<UIView> view_;
  std::shared_ptr<NSLayoutConstraint> top_;
  std::shared_ptr<CADisplayLink> link_;
  double start_ = 0;
  double velocity_ = 0;
};

class DragAndSettleTest : public morvik::testing::MainLoopTest {};

TEST_F(DragAndSettleTest, AFlungSheetFollowsTheFingerThenSettlesFrameByFrame) {
  const morvik::testing::ScopedRefreshInterval fast(1.0 / 120);
  const auto window = make<UIWindow>(CGRect{0, 0, 390, 844});
  window->setHidden(false);
  window->setBackgroundColor(UIColor::white());
  const auto view = make<UIView>();
  view->setBackgroundColor(UIColor::black());
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  window->addSubview(view);
  const auto top = view->topAnchor()->constraintEqualToAnchor(window->topAnchor(), 400);
  NSLayoutConstraint::activateConstraints({top, view->leftAnchor()->constraintEqualToAnchor(window->leftAnchor()),
                                           view->rightAnchor()->constraintEqualToAnchor(window->rightAnchor()),
                                           view->heightAnchor()->constraintEqualToConstant(782)});
  const auto sheet = make<Sheet>(view, top);
  view->addGestureRecognizer(make<UIPanGestureRecognizer>(sheet, &Sheet::pan));
  clock.runReady();

  morvik::testing::TouchDriver finger(window);
  finger.touchDown({195, 420});
  for (const double y : {400.0, 380.0, 360.0, 340.0}) {
    finger.move({195, y}, CGPoint{0, -1200}, 1.0 / 120);
    EXPECT_EQ(view->frame().origin.y, y - 20) << "the sheet is where the finger holds it";
  }
  finger.lift(CGPoint{0, -1200});
  ASSERT_TRUE(sheet->isSettling());

  // Any frame can be drawn: here the tenth of the spring, at the sheet's edge.
  clock.runUntil([&] { return sheet->frames.size() == 10; }, 1);
  const double edge = view->frame().origin.y;
  const RenderedImage picture = ViewRenderer::render(*window, 3);
  EXPECT_EQ(picture.pixelAtPoint({195, edge - 1}), (RenderedImage::Pixel{255, 255, 255, 255}));
  EXPECT_EQ(picture.pixelAtPoint({195, edge + 1}), (RenderedImage::Pixel{0, 0, 0, 255}));

  clock.runUntil([&] { return !sheet->isSettling(); }, 2);
  EXPECT_EQ(sheet->frames.front(), 320);
  for (std::size_t index = 1; index < sheet->frames.size(); ++index) {
    EXPECT_LE(sheet->frames[index], sheet->frames[index - 1]) << "frame " << index << ": no overshoot back";
    EXPECT_GE(sheet->frames[index], sheet->rest - 1.0 / 3) << "frame " << index;
  }
  EXPECT_NEAR(view->frame().origin.y, sheet->rest, 1.0 / 3);
}

}  // namespace
}  // namespace platform
