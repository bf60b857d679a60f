#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// The rows the cabinet's table shows instead of its sections. Main thread only.

// 180 points of turning spinner in the theme colour, on a clear row.
std::shared_ptr<platform::UITableViewCell> makeCabinetLoaderRow();
inline constexpr double kCabinetLoaderRowHeight = 180;

// 290 points of the full-size error placeholder, whose button runs `reload`.
std::shared_ptr<platform::UITableViewCell> makeCabinetErrorRow(std::function<void()> reload);
inline constexpr double kCabinetErrorRowHeight = 290;

}  // namespace morvik
