#include "examples/simulated-phone/ScreenCapture.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/render/ViewRenderer.h"

#include <fstream>
#include <system_error>

namespace simulatedphone {

platform::Result<std::filesystem::path, std::string> ScreenCapture::write(const platform::UIWindow& window,
                                                                          const std::string& name) const {
  using Written = platform::Result<std::filesystem::path, std::string>;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    return Written::failure(folder_.string() + ": " + error.message());
  }
  // What the next frame would show: pending layout first.
  platform::UIUpdateCycle::commit();
  const auto png = platform::ViewRenderer::render(window, platform::UIScreen::main()->deviceProfile().scale).pngData();
  if (!png) {
    return Written::failure(name + ": " + png.error());
  }
  const std::filesystem::path path = folder_ / (name + ".png");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->count()));
  if (!file) {
    return Written::failure(path.string() + ": cannot write");
  }
  return Written::success(path);
}

}  // namespace simulatedphone
