#pragma once

namespace morvik {

// Whether the panel manages its tracked scroll view's content inset
// (`always`: the panel writes it and keeps the content offset through
// re-layouts) or leaves the scroll view alone (`never`).
enum class SheetPanelContentInsetAdjustmentBehavior { always = 0, never = 1 };

}  // namespace morvik
