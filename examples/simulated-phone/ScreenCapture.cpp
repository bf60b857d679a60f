/*
 * Writes a screenshot of a window. It ensures the folder exists, commits pending layout so the
 * picture matches the next frame, and renders the window at the main screen's scale.
 * writeScreenshotFile stores the picture as PNG. A folder error or a file-writing error becomes
 * the failure text, and success gives the written path.
 */
#include "examples/simulated-phone/ScreenCapture.h"

#include <system_error>

#include "examples/simulated-phone/ScreenshotFile.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/render/ViewRenderer.h"

namespace simulatedphone {

platform::Result<std::filesystem::path, std::string> ScreenCapture::write(const platform::UIWindow& window,
                                                                          const std::string& name) const {
  using Written = platform::Result<std::filesystem::path, std::string>;
  std::error_code error;
  // With an error_code, create_directories reports failures without throwing. A folder that
  // already exists is not an error.
  std::filesystem::create_directories(folder_, error);
  if (error) {
    return Written::failure(folder_.string() + ": " + error.message());
  }
  // What the next frame would show: pending layout first.
  platform::UIUpdateCycle::commit();
  // The name is used as given, with ".png" appended inside the folder.
  const std::filesystem::path path = folder_ / (name + ".png");
  if (const auto problem = writeScreenshotFile(
          platform::ViewRenderer::render(window, platform::UIScreen::main()->deviceProfile().scale), path)) {
    return Written::failure(*problem);
  }
  return Written::success(path);
}

}  // namespace simulatedphone
