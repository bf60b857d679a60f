/*
 * Builds the bottom spacer row: it registers under kReuseIdentifier and, once initialised, pins
 * its own height to kHeight with an active constraint.
 */
#include "cabinet/tables/SafeAreaBottomTableViewCell.h"

namespace morvik {

SafeAreaBottomTableViewCell::SafeAreaBottomTableViewCell()
    : UITableViewCell(platform::UITableViewCellStyle::defaultStyle, kReuseIdentifier) {}

void SafeAreaBottomTableViewCell::didInit() {
  UITableViewCell::didInit();
  setBackgroundColor(platform::UIColor::clear());
  setSelectionStyle(platform::UITableViewCellSelectionStyle::none);
  heightAnchor()->constraintEqualToConstant(kHeight)->setActive(true);
}

}  // namespace morvik
