#pragma once

#include <memory>
#include <utility>

#include "identity/tokens/PartnerSsoPanel.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/SheetPanelControllerDelegate.h"

namespace morvik {

// The panel a partner's single-sign-on page opens in: the web pages' panel
// (WebSheetPanel.h) on the key window, its delegate, with the loading
// overlay over its surface until the page is handed over. Its closing, by
// the user or by `remove`, is reported once, when it begins. A panel that
// is leaving keeps itself alive until it has left the window, so its owner
// may let go of it at once. Made with `make`; main thread only.
class PartnerSsoSheetPanel final : public PartnerSsoPanel,
                                   public SheetPanelControllerDelegate,
                                   public std::enable_shared_from_this<PartnerSsoSheetPanel> {
  struct Key {};

public:
  // Nil without a key window, or, for the browser, without an active key
  // window's root view controller to present it from.
  static std::shared_ptr<PartnerSsoSheetPanel> make(MVKOpenInType openIn, DidClose didClose);
  // Through `make` only, which sets the panel up.
  PartnerSsoSheetPanel(Key, DidClose didClose) : didClose_(std::move(didClose)) {}

  const std::shared_ptr<SheetPanelController>& controller() const { return controller_; }

  std::shared_ptr<platform::UIViewController> viewController() const override { return controller_; }
  void showLoading(const std::shared_ptr<platform::UIColor>& color) override;
  void hideLoading() override;
  void show() override;
  void moveToHidden() override;
  void remove() override;

  void sheetPanelWillRemove(SheetPanelHost& panel) override;
  void sheetPanelDidRemove(SheetPanelHost& panel) override;

private:
  DidClose didClose_;
  std::shared_ptr<SheetPanelController> controller_;
  // Set from the start of the removal to its end.
  std::shared_ptr<PartnerSsoSheetPanel> leaving_;
  bool closed_ = false;
};

}  // namespace morvik
