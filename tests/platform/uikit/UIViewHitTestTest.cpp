/*
 * Checks hit testing. The frontmost subview containing the point that is visible, opaque enough
 * and interactive answers. A nil from an override sends the search on to earlier siblings.
 * Subviews are reachable only inside their parent's bounds, and points follow scrolling. Scene
 * builds two overlapping siblings under a root, with the front one supplied by each test so a
 * subclass can take its place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/uikit/UIView.h"

namespace platform {
namespace {

// A view that answers nil for every touch, as an overlay that lets touches through.
class TransparentToTouchesView : public UIView {
public:
  using UIView::UIView;
  std::shared_ptr<UIView> hitTest(CGPoint, const UIEvent*) const override { return nullptr; }
};

// root 200×200 ─┬─ back (0,0 100×100)
//               └─ front (50,50 100×100), drawn above back
struct Scene {
  std::shared_ptr<UIView> root = make<UIView>(CGRect{0, 0, 200, 200});
  std::shared_ptr<UIView> back = make<UIView>(CGRect{0, 0, 100, 100});
  std::shared_ptr<UIView> front;

  explicit Scene(std::shared_ptr<UIView> frontView) : front(std::move(frontView)) {
    root->addSubview(back);
    // Added last, front is the later subview and is searched before back.
    root->addSubview(front);
  }
};

TEST(UIViewHitTestTest, TheFrontmostVisibleInteractiveViewUnderThePointAnswers) {
  const struct {
    std::string name;
    std::function<void(UIView& front)> change;
    CGPoint point;
    std::string expected;
  } cases[] = {
      {"front wins where both are", [](UIView&) {}, {75, 75}, "front"},
      {"back alone", [](UIView&) {}, {25, 25}, "back"},
      {"root alone", [](UIView&) {}, {175, 25}, "root"},
      {"outside the root", [](UIView&) {}, {200, 50}, "nil"},
      {"hidden front", [](UIView& front) { front.setHidden(true); }, {75, 75}, "back"},
      {"front at alpha 0.009", [](UIView& front) { front.setAlpha(0.009); }, {75, 75}, "back"},
      {"front at alpha 0.01", [](UIView& front) { front.setAlpha(0.01); }, {75, 75}, "front"},
      {"front not interactive", [](UIView& front) { front.setUserInteractionEnabled(false); }, {75, 75}, "back"},
      {"front's max edge is outside it", [](UIView&) {}, {150, 120}, "root"},
      {"front's min edge is inside it", [](UIView&) {}, {50, 50}, "front"},
  };
  // A fresh scene per row keeps one row's change out of the next. The alpha rows put the cutoff
  // between 0.009 and 0.01, and the edge rows show that the min edge is inside a view while the
  // max edge (x 150) is not.
  for (const auto& row : cases) {
    const Scene scene(make<UIView>(CGRect{50, 50, 100, 100}));
    row.change(*scene.front);
    const auto hit = scene.root->hitTest(row.point, nullptr);
    // A hit that is none of the three views shows as other.
    const std::string name = hit == scene.front  ? "front"
                             : hit == scene.back ? "back"
                             : hit == scene.root ? "root"
                                                 : (hit ? "other" : "nil");
    EXPECT_EQ(name, row.expected) << row.name;
  }
}

TEST(UIViewHitTestTest, ANilFromAnOverrideGoesOnToTheNextSibling) {
  const Scene scene(make<TransparentToTouchesView>(CGRect{50, 50, 100, 100}));
  // Point 125,125 lies only in front, which answers nil, and back does not contain it, so root
  // itself answers.
  EXPECT_EQ(scene.root->hitTest({75, 75}, nullptr), scene.back);
  EXPECT_EQ(scene.root->hitTest({125, 125}, nullptr), scene.root);
}

TEST(UIViewHitTestTest, SubviewsOutsideTheirParentAreNotReachedAndPointsFollowScrolling) {
  const auto root = make<UIView>(CGRect{0, 0, 100, 100});
  const auto sticking = make<UIView>(CGRect{80, 80, 50, 50});
  const auto content = make<UIView>(CGRect{0, 150, 100, 50});
  root->addSubview(sticking);
  root->addSubview(content);
  // Point 90,90 lies inside both root and sticking (80…130), so the subview answers.
  EXPECT_EQ(root->hitTest({90, 90}, nullptr), sticking);
  EXPECT_EQ(root->hitTest({120, 120}, nullptr), nullptr);  // outside the root, though inside the subview

  root->setBounds({0, 100, 100, 100});  // content now shows at y 50…100
  // hitTest takes the point in root's bounds space, so y 160 is inside root's bounds (100…200) and
  // inside content's frame (150…200).
  EXPECT_EQ(root->hitTest({10, 160}, nullptr), content);
}

TEST(UIViewHitTestTest, HitTestingReadsTheModelAlpha) {
  const auto view = make<UIView>(CGRect{0, 0, 10, 10});
  view->setAlpha(0);
  // Alpha 0 is below the cutoff, so the view does not answer even for a point inside it; setting 1
  // again brings it back.
  EXPECT_EQ(view->hitTest({5, 5}, nullptr), nullptr);
  view->setAlpha(1);
  EXPECT_EQ(view->hitTest({5, 5}, nullptr), view);
}

}  // namespace
}  // namespace platform
