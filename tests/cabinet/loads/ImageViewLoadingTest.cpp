// Pictures loaded by address into image views behind the widget skeleton,
// from the cabinet host on loopback.
#include "cabinet/loads/ImageViewLoading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/SharedImageLoading.h"
#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonFlow.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPaths.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

// Tests `loadImage`, which shows the skeleton on an image view, fetches a picture by address and
// sets it in the requested rendering mode. It unhides the view when the load starts and hides it
// on failure only when asked. Addresses without a usable https scheme are never requested. Of two
// overlapping loads, the one that completes last sets the picture, and a load keeps no strong hold
// on its view.
class ImageViewLoadingTest : public testing::StandNetworkTest {
protected:
  ImageViewLoadingTest() {
    // Resets the shared picture loader, so no state from another test affects these requests; the
    // destructor resets it again.
    SharedImageLoading::resetForTesting();
    server().answer("/large.png", FixtureAnswer::text(200, large, "image/png"));
    FixtureAnswer slowSmall = FixtureAnswer::text(200, small, "image/png");
    // Delays the small picture's headers by 400 ms, so that a later request can complete before
    // it.
    slowSmall.delayBeforeHeaders = std::chrono::milliseconds(400);
    server().answer("/slow-small.png", slowSmall);
    server().answer("/missing.png", FixtureAnswer::text(404, "no such picture"));
    // The view must be marked skeletonable for the skeleton to show at all.
    SkeletonViewProperties::setIsSkeletonable(*imageView, true);
    imageView->setFrame({0, 0, 56, 56});
  }
  ~ImageViewLoadingTest() override { SharedImageLoading::resetForTesting(); }

  static std::string address(const std::string& path) { return std::string("https://") + kCabinetHost + path; }

  // Until every request sent has been answered and handed on.
  void settle(std::size_t requests) {
    // Waits first for the requests to be sent, then for the skeleton to come off the view, then
    // runs queued work so that hiding and the set image are in place.
    clock.pumpUntil([&] { return server().requests().size() >= requests; });
    // Predicates are checked in order, so this one only starts once the requests have been seen.
    clock.pumpUntil([&] { return !SkeletonFlow::isSkeletonActive(*imageView); });
    clock.runReady();
  }

  const std::string large = testing::readFile(testing::resourceBundleDirectory() / "morvik_logo@3x.png");
  const std::string small = testing::readFile(testing::resourceBundleDirectory() / "morvik_logo@2x.png");
  std::shared_ptr<platform::UIImageView> imageView = platform::make<platform::UIImageView>();
};

TEST_F(ImageViewLoadingTest, APictureArrivesBehindTheSkeletonInTheAskedRenderingMode) {
  imageView->setHidden(true);
  loadImage(imageView, address("/large.png"), true, platform::UIImageRenderingMode::alwaysTemplate);
  // Starting a load unhides the view straight away, before any answer.
  EXPECT_FALSE(imageView->isHidden());
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*imageView));

  settle(1);
  ASSERT_NE(imageView->image(), nullptr);
  EXPECT_EQ(imageView->image()->renderingMode(), platform::UIImageRenderingMode::alwaysTemplate);
  EXPECT_FALSE(imageView->isHidden());
}

TEST_F(ImageViewLoadingTest, NoAddressOrAFailureHidesTheViewWhenAsked) {
  loadImage(imageView, std::nullopt, true, platform::UIImageRenderingMode::automatic);
  EXPECT_TRUE(SkeletonFlow::isSkeletonActive(*imageView)) << "shown before it is taken off";
  // Without an address, the skeleton only comes off once queued work runs, and the view is then
  // hidden.
  clock.runReady();
  EXPECT_FALSE(SkeletonFlow::isSkeletonActive(*imageView));
  EXPECT_TRUE(imageView->isHidden());

  loadImage(imageView, address("/missing.png"), true, platform::UIImageRenderingMode::automatic);
  settle(1);
  EXPECT_TRUE(imageView->isHidden());
  EXPECT_EQ(imageView->image(), nullptr);

  // The view is hidden from the previous load; with hiding not asked, the new load unhides it and
  // the failure leaves it shown.
  loadImage(imageView, address("/missing.png"), false, platform::UIImageRenderingMode::automatic);
  // Two, because the server's log also holds the first request for the missing picture.
  settle(2);
  EXPECT_FALSE(imageView->isHidden());

  // The three addresses are empty, without a scheme, and with an ftp scheme.
  for (const char* unusable : {"", "cabinet.ift.stand.test/large.png", "ftp://cabinet.ift.stand.test/large.png"}) {
    loadImage(imageView, std::string(unusable), true, platform::UIImageRenderingMode::automatic);
    clock.pumpUntil([&] { return !SkeletonFlow::isSkeletonActive(*imageView); });
    EXPECT_TRUE(imageView->isHidden()) << unusable;
  }
  // Only the two requests for the missing picture reached the server.
  EXPECT_EQ(server().requests().size(), 2u) << "an unusable address is never sent";
}

TEST_F(ImageViewLoadingTest, TheLoadThatCompletesLastSetsThePicture) {
  loadImage(imageView, address("/slow-small.png"), true, platform::UIImageRenderingMode::alwaysOriginal);
  loadImage(imageView, address("/large.png"), true, platform::UIImageRenderingMode::alwaysOriginal);
  clock.pumpUntil([&] { return imageView->image() != nullptr; });
  const platform::CGSize firstArrived = imageView->image()->size();
  // The large picture's size is 168 by 168.
  EXPECT_EQ(firstArrived, (platform::CGSize{168, 168})) << "the quick large picture comes first";
  // The slow small picture, started first, completes last and stays.
  clock.pumpUntil([&] { return imageView->image()->size() != firstArrived; });
  settle(2);
  EXPECT_NE(imageView->image()->size(), firstArrived);
}

TEST_F(ImageViewLoadingTest, AViewThatIsGoneIsLeftAlone) {
  std::weak_ptr<platform::UIImageView> watched = imageView;
  loadImage(imageView, address("/large.png"), true, platform::UIImageRenderingMode::automatic);
  imageView.reset();
  // The load keeps no strong hold on the view, so releasing the test's pointer destroys it.
  EXPECT_TRUE(watched.expired()) << "the load does not hold the view";
  // Waits until the first request has been sent, so that its answer arrives with no view to
  // receive it.
  clock.pumpUntil([&] { return !server().requests().empty(); });
  // A view made afterwards gets its own picture; the first answer went nowhere.
  imageView = platform::make<platform::UIImageView>();
  SkeletonViewProperties::setIsSkeletonable(*imageView, true);
  imageView->setFrame({0, 0, 56, 56});
  loadImage(imageView, address("/large.png"), true, platform::UIImageRenderingMode::automatic);
  settle(2);
  EXPECT_NE(imageView->image(), nullptr);
}

}  // namespace
}  // namespace morvik
