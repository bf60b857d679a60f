/*
 * Checks that LayoutItem's asView, asGuide, isItem and hostView classify a plain view, a label (a
 * view subclass), a layout guide and a layer correctly. All four questions are put to each object
 * in two rounds over the same objects, and the answers must match. Null input must give null from
 * both casts.
 */
#include "platform/uikit/layout/LayoutItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/text/UILabel.h"

namespace platform {
namespace {

// Layout learns an object's kind once per class; every object of the class,
// subclasses included, must still be told apart exactly, however the asks
// interleave.
TEST(LayoutItemTest, ViewsOfEveryClassGuidesAndOtherObjectsAreToldApartAtEveryAsk) {
  const auto host = make<UIView>();
  const auto guide = make<UILayoutGuide>();
  // Adding the guide to `host` is what makes `host` the guide's expected host view below.
  host->addLayoutGuide(guide);
  const auto label = make<UILabel>();
  const auto layer = make<CALayer>();
  struct Case {
    std::string name;
    std::shared_ptr<NSObject> object;
    const UIView* view;
    const UILayoutGuide* guide;
    // A view is its own host; a guide's host is the view holding it; the layer has none.
    std::shared_ptr<UIView> hostView;
  };
  const std::vector<Case> cases = {
      {"view", host, host.get(), nullptr, host},
      {"label", label, label.get(), nullptr, label},
      {"guide", guide, nullptr, guide.get(), host},
      {"layer", layer, nullptr, nullptr, nullptr},
  };

  // The second round repeats every ask after all the kinds have been seen once, so an answer
  // learned for one class must not carry over to another.
  for (int round = 0; round < 2; ++round) {
    for (const Case& each : cases) {
      SCOPED_TRACE(each.name + " in round " + std::to_string(round));
      EXPECT_EQ(LayoutItem::asView(each.object.get()), each.view);
      EXPECT_EQ(LayoutItem::asGuide(each.object.get()), each.guide);
      EXPECT_EQ(LayoutItem::isItem(*each.object), each.view != nullptr || each.guide != nullptr);
      EXPECT_EQ(LayoutItem::hostView(*each.object), each.hostView);
    }
  }
  // The cast is needed to pick the NSObject pointer overload for a bare null.
  EXPECT_EQ(LayoutItem::asView(static_cast<const NSObject*>(nullptr)), nullptr);
  EXPECT_EQ(LayoutItem::asGuide(nullptr), nullptr);
}

}  // namespace
}  // namespace platform
