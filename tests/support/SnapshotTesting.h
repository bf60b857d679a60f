#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/uikit/render/RenderedImage.h"

namespace morvik::testing {

// Compares a rendered picture with a committed reference PNG (a path
// relative to the source folder), allowing each channel of each pixel to
// differ by `tolerance`. On a mismatch the picture is written beside the
// reference as "<name>.png.new" for review.
//
// To re-record references, run the tests with MORVIK_RECORD_SNAPSHOTS=1:
// each comparison then writes its picture as the reference and passes.
::testing::AssertionResult matchesSnapshot(const platform::RenderedImage& image, const std::filesystem::path& reference,
                                           int tolerance = 2);

}  // namespace morvik::testing
