/*
 * Loads a named image from the SDK's resource bundle. image builds on imageIfPresent and stops the
 * process when the bundle has no such image.
 */
#include "kit/ImageAsset.h"

#include <string>

#include "core/resources/ResourceBundle.h"
#include "platform/swift/FatalError.h"

namespace morvik {

std::shared_ptr<platform::UIImage> ImageAsset::image() const {
  auto image = imageIfPresent();
  if (!image) {
    platform::fatalError("Unable to load image asset named " + std::string(name_) + ".");
  }
  return image;
}

std::shared_ptr<platform::UIImage> ImageAsset::imageIfPresent() const {
  return platform::UIImage::named(name_, ResourceBundle::resourcesBundle());
}

}  // namespace morvik
