#pragma once

#include "platform/uikit/lists/UITableViewCell.h"

namespace morvik {

// A clear, unselectable 34-point row that keeps a table's last row above the
// home indicator. Make it with platform::make; main thread only.
class SafeAreaBottomTableViewCell : public platform::UITableViewCell {
public:
  static constexpr const char* kReuseIdentifier = "SafeAreaBottomTableViewCell";
  static constexpr platform::CGFloat kHeight = 34;

  SafeAreaBottomTableViewCell();

protected:
  void didInit() override;
};

}  // namespace morvik
