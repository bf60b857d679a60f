#include "login-ui/screens/PartnerSsoSheetPanel.h"

#include <utility>

#include "login-ui/kit/state/StateOverlays.h"
#include "login-ui/screens/WebSheetPanel.h"
#include "panel/state/SheetPanelState.h"

namespace morvik {

std::shared_ptr<PartnerSsoSheetPanel> PartnerSsoSheetPanel::make(DidRemove didRemove) {
  auto panel = std::make_shared<PartnerSsoSheetPanel>(Key{}, std::move(didRemove));
  panel->controller_ = makeWebSheetPanel(panel);
  return panel;
}

void PartnerSsoSheetPanel::showLoading(const std::shared_ptr<platform::UIColor>& color) {
  showLoadingView(*controller_, color, false, false);
}

void PartnerSsoSheetPanel::hideLoading() { hideLoadingView(*controller_, false); }

void PartnerSsoSheetPanel::show() { controller_->show(true); }

void PartnerSsoSheetPanel::moveToHidden() {
  controller_->sheetPanel()->move(controller_->state(), SheetPanelState::Hidden(), false);
}

void PartnerSsoSheetPanel::remove() {
  // The panel's own completions hold it weakly: without this a panel its
  // owner has let go of would stay on the window, half removed.
  removing_ = shared_from_this();
  controller_->remove();
}

void PartnerSsoSheetPanel::sheetPanelDidRemove(SheetPanelHost&) {
  const auto keepAlive = std::exchange(removing_, nullptr);
  didRemove_(*this);
}

}  // namespace morvik
