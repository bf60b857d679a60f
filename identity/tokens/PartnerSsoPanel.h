#pragma once

#include <functional>
#include <memory>

#include "core/api/MVKOpenInType.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// The bottom-sheet panel a partner's single-sign-on page opens in: one full
// state below the key window's safe area, removable by the user, covered by
// a loading overlay until the page is handed to the web-scene opener.
// Main thread only; the app-token service holds the panel of its current
// single sign-on.
class PartnerSsoPanel {
public:
  // Told once, as soon as the panel starts to leave: the user closed it, or
  // `remove` was called. Its removal animation may still run.
  using DidClose = std::function<void(const PartnerSsoPanel& closed)>;

  virtual ~PartnerSsoPanel() = default;

  // What the web-scene opener presents the page from.
  virtual std::shared_ptr<platform::UIViewController> viewController() const = 0;
  // Puts the loading overlay, tinted with the colour, over the surface.
  virtual void showLoading(const std::shared_ptr<platform::UIColor>& color) = 0;
  virtual void hideLoading() = 0;
  // Brings the panel up, animated.
  virtual void show() = 0;
  // Moves the panel out of sight without animation, for a page shown in
  // the system's browser instead.
  virtual void moveToHidden() = 0;
  virtual void remove() = 0;
};

// Makes a panel on the key window for a page that opens in `openIn`, which
// reports its closing; nil when it could not show the page: there is no key
// window, or, for the browser, nothing to present the browser from.
using PartnerSsoPanelFactory =
    std::function<std::shared_ptr<PartnerSsoPanel>(MVKOpenInType openIn, PartnerSsoPanel::DidClose didClose)>;

}  // namespace morvik
