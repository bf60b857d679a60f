/*
 * Builds images from bytes, from bundle resources and from drawn symbols, and draws them. fromData
 * decodes with the class's pixel limit. named resolves a bundle path at the display scale and goes
 * through a process-wide cache of weak references, so one decoded bitmap is shared while any copy
 * lives. systemNamed draws a symbol and marks it a template. The with… operations build new images
 * around the same bitmap pointer, and drawInRect draws only when a UIGraphics context is current.
 */
#include "platform/uikit/image/UIImage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/image/ImageDecoding.h"
#include "platform/uikit/image/ImageDrawing.h"
#include "platform/uikit/image/SymbolImages.h"

namespace platform {
namespace {

// Reads the whole file as raw bytes (binary mode, so no line-ending translation); nullopt only
// when the file cannot be opened.
std::optional<Data> readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return Data::fromString(bytes);
}

// Pictures by name are decoded once while any copy is in use, as the
// platform keeps them (a list of rows shows one icon a row); a file
// written anew is read anew. Any thread.
class NamedImageCache {
public:
  static std::shared_ptr<UIImage> image(const std::filesystem::path& path, CGFloat scale) {
    std::error_code error;
    // The write time is part of the key, so a file rewritten after caching gets a new key and is
    // decoded again; a missing file fails here with nil before any read.
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) {
      return nullptr;
    }
    const Key key{path.string(), scale, written.time_since_epoch().count()};
    static std::mutex lock;
    // Weak references keep nothing alive: once every holder drops an image, lock() fails and the
    // next request decodes it afresh.
    static std::map<Key, std::weak_ptr<UIImage>> images;
    // The lock is held across reading and decoding, so two threads asking for the same key decode
    // it once and the second gets the first's image.
    std::lock_guard guard(lock);
    if (const auto found = images.find(key); found != images.end()) {
      if (auto image = found->second.lock()) {
        return image;
      }
    }
    const auto bytes = readFile(path);
    auto image = bytes ? UIImage::fromData(*bytes, scale) : nullptr;
    if (image) {
      // Dead entries are swept only when a new image is stored, which keeps the map from growing
      // with stale keys. A failed read or decode stores nothing, so it is tried again next call.
      std::erase_if(images, [](const auto& entry) { return entry.second.expired(); });
      images[key] = image;
    }
    return image;
  }

private:
  using Key = std::tuple<std::string, CGFloat, std::filesystem::file_time_type::rep>;
};

}  // namespace

std::shared_ptr<UIImage> UIImage::fromData(const Data& data, CGFloat scale) {
  auto bitmap = decodeImage(data, scale, maximumPixelCount);
  return bitmap ? make<UIImage>(std::move(*bitmap)) : nullptr;
}

std::shared_ptr<UIImage> UIImage::named(std::string_view name, const std::shared_ptr<Bundle>& bundle,
                                        const std::optional<UITraitCollection>& traits) {
  const auto source = bundle ? bundle : Bundle::main();
  const CGFloat displayScale = traits && traits->displayScale > 0 ? traits->displayScale : UIScreen::main()->scale();
  // The scale is cut to an int for the lookup (2.5 asks for 2); the image then takes the scale of
  // the resource found, not displayScale.
  const auto resource = source ? source->pathForImageResource(name, static_cast<int>(displayScale)) : std::nullopt;
  if (!resource) {
    return nullptr;
  }
  return NamedImageCache::image(resource->path, resource->scale);
}

std::shared_ptr<UIImage> UIImage::systemNamed(std::string_view name, const UIImageSymbolConfiguration& configuration) {
  auto bitmap = drawSymbol(name, configuration, UIScreen::main()->scale());
  return bitmap ? make<UIImage>(std::move(*bitmap))->withRenderingMode(UIImageRenderingMode::alwaysTemplate) : nullptr;
}

CGSize UIImage::size() const {
  // For example, a 60×40 pixel bitmap at scale 2 is 30×20 points.
  return CGSize{static_cast<CGFloat>(bitmap_->width()) / scale(), static_cast<CGFloat>(bitmap_->height()) / scale()};
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
  return make<UIImage>(Token(), bitmap_, mode, tintColor_);
}

std::shared_ptr<UIImage> UIImage::withTintColor(std::shared_ptr<UIColor> color) const {
  return make<UIImage>(Token(), bitmap_, renderingMode_, std::move(color));
}

void UIImage::drawInRect(const CGRect& rect) const {
  if (CGContext* context = UIGraphicsGetCurrentContext()) {
    // Only a tint colour makes a mask here; the rendering mode is not consulted, so a template
    // without a tint draws as it is.
    drawBitmap(*bitmap_, rect, *context, tintColor_ ? tintColor_->cgColor() : CGColorRef());
  }
}

}  // namespace platform
