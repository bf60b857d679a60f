/*
 * Checks that each named ImageAsset loads a real image from the SDK's resource bundle, and that a
 * missing name is fatal. The fatal stop's message carries the missing name.
 */
#include "kit/ImageAsset.h"

#include <gtest/gtest.h>

#include "tests/support/FatalErrorTrap.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class ImageAssetTest : public testing::SdkTest {};

TEST_F(ImageAssetTest, EveryNamedAssetComesFromTheResourceBundle) {
  for (const ImageAsset asset :
       {ImageAsset::chevronRight(), ImageAsset::defaultAvatar(), ImageAsset::disclosure(), ImageAsset::logoGreen(),
        ImageAsset::logoWhite(), ImageAsset::spinner(), ImageAsset::catBig(), ImageAsset::catBigWires(),
        ImageAsset::halfMan(), ImageAsset::morvikLogo(), ImageAsset::vornLogo(), ImageAsset("gradient_background")}) {
    const auto image = asset.image();
    ASSERT_NE(image, nullptr) << asset.name();
    // A width above zero shows that a real image was decoded, not just a non-null one.
    EXPECT_GT(image->size().width, 0) << asset.name();
  }
  EXPECT_EQ(ImageAsset::spinner().name(), "Spinner");
}

TEST_F(ImageAssetTest, AMissingAssetStopsWithItsName) {
  // imageIfPresent reports a missing asset as nullptr, while image() stops.
  EXPECT_EQ(ImageAsset("cat_small").imageIfPresent(), nullptr);
  // While the trap is in scope, a fatal stop is raised as FatalErrorRaised and can be caught here.
  testing::FatalErrorTrap trap;
  try {
    ImageAsset("cat_small").image();
    FAIL() << "expected a fatal stop";
  } catch (const testing::FatalErrorRaised& raised) {
    EXPECT_EQ(raised.message, "Unable to load image asset named cat_small.");
  }
}

}  // namespace
}  // namespace morvik
