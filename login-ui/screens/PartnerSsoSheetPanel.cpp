#include "login-ui/screens/PartnerSsoSheetPanel.h"

#include <utility>

#include "kit/PresentOnTop.h"
#include "kit/UIUtils.h"
#include "kit/state/StateOverlays.h"
#include "login-ui/screens/WebSheetPanel.h"

namespace morvik {

std::shared_ptr<PartnerSsoSheetPanel> PartnerSsoSheetPanel::make(MVKOpenInType openIn, DidClose didClose) {
  if (!UIUtils::currentKeyWindow() || (openIn == MVKOpenInType::browser && !activeRootViewController())) {
    return nullptr;
  }
  auto panel = std::make_shared<PartnerSsoSheetPanel>(Key{}, std::move(didClose));
  panel->controller_ = makeWebSheetPanel(panel);
  return panel;
}

void PartnerSsoSheetPanel::showLoading(const std::shared_ptr<platform::UIColor>& color) {
  showLoadingView(*controller_, color, false, false);
}

void PartnerSsoSheetPanel::hideLoading() { hideLoadingView(*controller_, false); }

void PartnerSsoSheetPanel::show() { controller_->show(true); }

void PartnerSsoSheetPanel::moveToHidden() { controller_->hide(false); }

void PartnerSsoSheetPanel::remove() { controller_->remove(); }

void PartnerSsoSheetPanel::sheetPanelWillRemove(SheetPanelHost&) {
  // The panel's own completions hold it weakly: without this a panel its
  // owner has let go of would stay on the window, half removed.
  leaving_ = shared_from_this();
  // Closed from the user's close on: nothing may open in it from now.
  if (!std::exchange(closed_, true)) {
    didClose_(*this);
  }
}

void PartnerSsoSheetPanel::sheetPanelDidRemove(SheetPanelHost&) { leaving_.reset(); }

}  // namespace morvik
