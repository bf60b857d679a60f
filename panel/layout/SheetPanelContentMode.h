#pragma once

namespace morvik {

// How a panel's surface is sized: `staticMode` (the platform's `.static`,
// a keyword here) keeps a fixed length on the surface and pins the content
// with required priority; `fitToBounds` pins the surface to its own edge of
// the view and the content one level below required.
enum class SheetPanelContentMode { staticMode = 0, fitToBounds = 1 };

}  // namespace morvik
