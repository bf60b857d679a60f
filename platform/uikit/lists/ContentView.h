#pragma once

#include <memory>

namespace platform {

class UIView;

// The content view of a cell-like container (table cells, header-footer
// views, collection cells): a plain view that fills the container, pinned
// to its four edges by required constraints, so that fitting the container
// counts the constraints of its content as well as its own.
std::shared_ptr<UIView> addPinnedContentView(UIView& container);

}  // namespace platform
