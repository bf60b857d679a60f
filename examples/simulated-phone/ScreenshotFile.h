#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/uikit/render/RenderedImage.h"

namespace simulatedphone {

// Writes `picture` to `file` as PNG (8-bit RGBA, not premultiplied), made for
// speed rather than size: no filters and light compression take about a
// quarter of the time of the default encoding, for a file one and a half to
// three times larger (a phone screen stays under 200 KB). What went wrong, or
// nothing.
std::optional<std::string> writeScreenshotFile(const platform::RenderedImage& picture,
                                               const std::filesystem::path& file);

}  // namespace simulatedphone
