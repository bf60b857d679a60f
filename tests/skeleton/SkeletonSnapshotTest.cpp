/*
 * Renders a loaded profile card beside a skeletonised copy of the same card, once in light style
 * and once in dark, and compares the 3x picture with a stored PNG. `byStyle` makes colours that
 * follow the interface style, `avatarPicture` draws the avatar image, `label` builds a
 * skeletonable label, and `profileCard` assembles the card from these. The test skeletonises each
 * leaf of the second card directly with the base fixture's `skeletonise`, advances the virtual
 * clock and renders the whole row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/coregraphics/CGContext.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/image/UIGraphicsImageContext.h"
#include "platform/uikit/image/UIImageView.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "platform/uikit/text/UILabel.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/text/SkeletonTextProperties.h"
#include "tests/skeleton/SkeletonTest.h"
#include "tests/support/SnapshotTesting.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::make;
using platform::UIColor;
using platform::UIFont;
using platform::UIUserInterfaceStyle;
using platform::UIView;

std::shared_ptr<UIColor> byStyle(std::shared_ptr<UIColor> light, std::shared_ptr<UIColor> dark) {
  // The colour is chosen each time it is resolved, so the style override set on the row in the
  // test decides which one is drawn.
  return UIColor::dynamic([light, dark](const platform::UITraitCollection& traits) {
    return traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? dark : light;
  });
}

// A person's silhouette on a teal disc.
std::shared_ptr<platform::UIImage> avatarPicture() {
  // 56 by 56 points, opaque, at scale 3: 168 by 168 pixels, matching the 3x render of the card.
  platform::UIGraphicsBeginImageContextWithOptions({56, 56}, true, 3);
  platform::CGContext& context = *platform::UIGraphicsGetCurrentContext();
  context.setFillColor(*UIColor::withRed(0.16, 0.55, 0.6, 1)->cgColor());
  context.fill({0, 0, 56, 56});
  context.setFillColor(*UIColor::white()->cgColor());
  platform::CGPath person;
  // The head is a circle of radius 10 about (28, 22); the path starts at (38, 22), the circle's
  // rightmost point, so no stray segment leads into the arc.
  person.move({38, 22});
  person.addArc({28, 22}, 10, 0, 2 * M_PI, true);
  person.closeSubpath();
  // The shoulders are an arc of radius 20 about (28, 56) from angle pi to 2pi, starting at its
  // left end (8, 56); with the centre on the bottom edge, only the half above y 56 lies within the
  // canvas, spanning x 8 to 48.
  person.move({8, 56});
  person.addArc({28, 56}, 20, M_PI, 2 * M_PI, true);
  person.closeSubpath();
  context.addPath(person);
  context.fillPath();
  auto picture = platform::UIGraphicsGetImageFromCurrentImageContext();
  platform::UIGraphicsEndImageContext();
  return picture;
}

std::shared_ptr<platform::UILabel> label(const CGRect& frame, const std::string& text,
                                         const std::shared_ptr<UIFont>& font, int lines,
                                         const std::shared_ptr<UIColor>& color) {
  auto view = make<platform::UILabel>(frame);
  view->setText(text);
  view->setFont(font);
  view->setNumberOfLines(lines);
  view->setTextColor(color);
  SkeletonViewProperties::setIsSkeletonable(*view, true);
  // Rounds each placeholder line the skeleton draws for the label.
  SkeletonTextProperties::setLinesCornerRadius(*view, 7);
  return view;
}

// A profile card: an avatar, a name on two lines, three lines about the
// person and a button. Its leaves, in order, are the views a skeleton covers.
std::shared_ptr<UIView> profileCard() {
  auto card = make<UIView>(CGRect{0, 0, 320, 216});
  card->setBackgroundColor(UIColor::systemBackground());
  card->layer()->setCornerRadius(16);
  const auto ink = byStyle(UIColor::black(), UIColor::white());
  const auto grey = byStyle(UIColor::withWhite(0.4, 1), UIColor::withWhite(0.65, 1));

  const auto avatar = make<platform::UIImageView>(CGRect{16, 16, 56, 56});
  avatar->setImage(avatarPicture());
  // A radius of 28 is half the 56-point side, so the loaded avatar is a circle.
  avatar->layer()->setCornerRadius(28);
  avatar->setClipsToBounds(true);
  SkeletonViewProperties::setIsSkeletonable(*avatar, true);
  // The same 28-point radius for the placeholder, so the skeleton is a circle too.
  SkeletonViewProperties::setSkeletonCornerRadius(*avatar, 28);
  card->addSubview(avatar);
  card->addSubview(label({88, 18, 216, 48}, "Alexandra Konstantinova", UIFont::boldSystemFont(17), 2, ink));
  card->addSubview(label({16, 88, 288, 65},
                         "Premium client since 2019: two cards, a savings account and a mortgage. "
                         "Next payment on the 5th.",
                         UIFont::systemFont(14), 3, grey));
  const auto button = make<platform::UIButton>(CGRect{16, 164, 288, 40});
  button->setBackgroundColor(UIColor::withRed(0.13, 0.63, 0.22, 1));
  button->layer()->setCornerRadius(10);
  button->setTitle("Open profile", platform::UIControlState::normal());
  SkeletonViewProperties::setIsSkeletonable(*button, true);
  SkeletonViewProperties::setSkeletonCornerRadius(*button, 10);
  card->addSubview(button);
  // Each leaf is laid out before the test adds a skeleton to it.
  for (const auto& view : card->subviews()) {
    view->layoutIfNeeded();
  }
  return card;
}

class SkeletonSnapshotTest : public testing::SkeletonTest,
                             public ::testing::WithParamInterface<UIUserInterfaceStyle> {};

// The card as loaded beside the same card while it loads, caught with the
// shimmer half-way across.
TEST_P(SkeletonSnapshotTest, AProfileCardAndItsSkeleton) {
  // Width 688 = 16 + 320 + 16 + 320 + 16, height 248 = 16 + 216 + 16: two cards with a 16-point
  // margin around and between them.
  const auto row = make<UIView>(CGRect{0, 0, 688, 248});
  row->setOverrideUserInterfaceStyle(GetParam());
  row->setBackgroundColor(byStyle(UIColor::withWhite(0.9, 1), UIColor::withWhite(0.1, 1)));
  const auto loaded = profileCard();
  loaded->setFrame({16, 16, 320, 216});
  const auto loading = profileCard();
  loading->setFrame({352, 16, 320, 216});
  row->addSubview(loaded);
  row->addSubview(loading);

  // Only the leaves are skeletonised; the card keeps its own background and radius.
  for (const auto& leaf : loading->subviews()) {
    skeletonise(*leaf, cabinetConfig());
  }
  // The 0.25 s dissolve in, then one more second of the sliding gradient; the frame at that moment
  // is what the stored picture holds.
  clock.advance(0.25 + 1.0);

  const bool dark = GetParam() == UIUserInterfaceStyle::dark;
  EXPECT_TRUE(testing::matchesSnapshot(
      platform::ViewRenderer::render(*row, 3),
      dark ? "tests/skeleton/snapshots/profile-card-dark@3x.png" : "tests/skeleton/snapshots/profile-card-light@3x.png",
      8));
}

INSTANTIATE_TEST_SUITE_P(Styles, SkeletonSnapshotTest,
                         ::testing::Values(UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           // Names the two cases .../Light and .../Dark, which line up with the
                           // two snapshot files.
                           return style.param == UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
