/*
 * Turns the interactor's requests into calls on the weakly held controller. While loading it shows
 * a spinner with the content hidden at the static height; when done it shows the rows with a
 * trailing spacer.
 */
#include "cabinet/nativeurl/PCNativeUrlPresenter.h"

#include <utility>

#include "cabinet/tables/SafeAreaBottomTableViewCell.h"
#include "core/appearance/Palette.h"
#include "kit/DeviceNotch.h"
#include "kit/state/StateOverlays.h"

namespace morvik {

void PCNativeUrlPresenter::presentLoading() {
  const auto controller = viewController();
  if (!controller) return;
  if (const auto panel = controller->fpc()) {
    showLoadingView(*panel, Palette::themeColor(), false, false);
  }
  // The content is hidden and the height held even when there is no panel.
  controller->setContentHidden(true);
  controller->setStaticHeight(true);
}

void PCNativeUrlPresenter::presentCells(std::vector<std::shared_ptr<platform::UITableViewCell>> cells) {
  // The spacer is added before the controller check. Two section cells on a notched device give
  // three rows, and the controller's close check ignores the spacer.
  if (deviceHasNotch()) cells.push_back(platform::make<SafeAreaBottomTableViewCell>());
  const auto controller = viewController();
  if (!controller) return;
  controller->setCells(std::move(cells));
  controller->reloadTable();
}

}  // namespace morvik
