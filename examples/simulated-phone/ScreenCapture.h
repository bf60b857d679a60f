#pragma once

#include <filesystem>
#include <string>

#include "platform/swift/Result.h"
#include "platform/uikit/UIWindow.h"

namespace simulatedphone {

// The phone's screenshots: what a window shows now (the application's screen
// and whatever it presents over it), at the screen's scale, written as PNG
// into one folder. Main thread only.
class ScreenCapture {
public:
  explicit ScreenCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  // Writes `name`.png (the folder is made when missing); its path, or what
  // could not be drawn or written.
  platform::Result<std::filesystem::path, std::string> write(const platform::UIWindow& window,
                                                             const std::string& name) const;

private:
  std::filesystem::path folder_;
};

}  // namespace simulatedphone
