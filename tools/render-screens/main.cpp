// Renders the sample screen for every device profile, in light and dark
// style, at each profile's scale, so people can look at what the renderer draws.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tools/render-screens/SampleScreen.h"

namespace {

using platform::UIUserInterfaceStyle;

// Encodes the image as PNG and writes it, replacing any older file; prints the path to stdout on
// success, or the reason to stderr when encoding or writing fails, and returns whether the file
// was written.
bool writePicture(const std::filesystem::path& path, const platform::RenderedImage& image) {
  const auto png = image.pngData();
  if (!png) {
    std::cerr << path.string() << ": " << png.error() << "\n";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->count()));
  // The stream's state covers a failed open as well as a failed write.
  if (!file) {
    std::cerr << path.string() << ": cannot write\n";
    return false;
  }
  std::cout << path.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The output folder is the first argument, else out/screens under the working directory.
  const std::filesystem::path folder = argc > 1 ? argv[1] : "out/screens";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << folder.string() << ": " << error.message() << "\n";
    return 1;
  }
  // Stays true only while every picture has been written; one failure makes the exit status 1, but
  // the remaining pictures are still rendered.
  bool written = true;
  for (const auto& profile : platform::UIDeviceProfile::all()) {
    for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
      // The profile and style go on the shared main screen before each window is built, so each of
      // the two styles gets its own freshly built window.
      platform::UIScreen::main()->setDeviceProfile(profile);
      platform::UIScreen::main()->setUserInterfaceStyle(style);
      const auto window = platform::make<platform::UIWindow>();
      const auto controller = platform::make<platform::UIViewController>();
      controller->setView(platform::make<morvik::tools::SampleScreen>());
      window->setRootViewController(controller);
      window->makeKeyAndVisible();
      platform::UIUpdateCycle::commit();
      // Example: a profile named "phone" in dark style gives "phone-dark.png".
      const std::string name = profile.name + (style == UIUserInterfaceStyle::dark ? "-dark" : "-light") + ".png";
      // writePicture comes first in the && so it runs even after an earlier failure.
      written = writePicture(folder / name, platform::ViewRenderer::render(*window, profile.scale)) && written;
    }
  }
  return written ? 0 : 1;
}
