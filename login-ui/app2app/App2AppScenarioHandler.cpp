/*
 * Starts the app-to-app authorization step and follows the sheets it presents. `start` picks one
 * of three paths: the choice sheet, the web fallback, or a direct hand-off to the installed
 * applications. `sheetPanelVC_` holds the choice panel only while this handler still owns it.
 * Every close path clears this field before the panel's removal callback runs, so
 * `sheetPanelDidRemove` reports a close only for removals the user made. Any path that reaches the
 * web page first dismisses a showing sheet without animation and opens the page from the
 * dismissal's completion. Each list hand-off keeps its opener in `listOpener_`.
 */
#include "login-ui/app2app/App2AppScenarioHandler.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analytics/AnalyticsReporting.h"
#include "core/appearance/Palette.h"
#include "identity/authorization/WebAuthorizationPages.h"
#include "login-ui/screens/choice/AuthChooseAssembler.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace morvik {
namespace {

constexpr platform::CGFloat kCornerRadius = 24.0;

// One state, as high as the sheet's content above the safe area's bottom.
class IntrinsicPanelLayout final : public SheetPanelBottomLayout {
public:
  // The only state. The sheet opens in it and never moves to another.
  std::shared_ptr<SheetPanelState> initialState() const override { return SheetPanelState::Full(); }
  SheetPanelAnchors anchors() const override {
    // An offset of 0 from the safe area, so the sheet rests on its bottom at the height of its
    // content.
    return {{SheetPanelState::Full(),
             SheetPanelIntrinsicLayoutAnchor::absoluteOffset(0, SheetPanelLayoutReferenceGuide::safeArea)}};
  }
};

}  // namespace

App2AppScenarioHandler::App2AppScenarioHandler(std::weak_ptr<AuthServiceProtocol> authService,
                                               std::weak_ptr<platform::UIViewController> viewController,
                                               std::shared_ptr<VORNPresenceCheckerProtocol> presenceChecker,
                                               std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                                               VornAuthMapperFactory makeVornAuthMapper,
                                               std::shared_ptr<StaticStorageServiceProtocol> staticStorageService)
    : authService_(std::move(authService)),
      viewController_(std::move(viewController)),
      vornChecker_(std::move(presenceChecker)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)),
      makeVornAuthMapper_(std::move(makeVornAuthMapper)),
      staticStorageService_(std::move(staticStorageService)) {}

void App2AppScenarioHandler::start() {
  const std::optional<std::string> clientId = staticStorageService_->clientId();
  // Without a client id the dialog is never shown, and the flow goes straight to the hand-off.
  if (clientId && isDialogAllowed(*clientId, staticStorageService_->remoteConfig())) {
    // The dialog is allowed, but with no banking application there is nothing to choose, so the
    // flow goes to the web page.
    if (vornChecker_->isVornInstalled()) {
      showChoiceSheet();
    } else {
      openWebFallback();
    }
    return;
  }
  startWithoutDialog();
}

bool App2AppScenarioHandler::isDialogAllowed(const std::string& clientId, const RemoteConfig& config) {
  if (config.featureToggles.isApp2AppDialogEnabled()) {
    return true;
  }
  // The match is exact, so "Abc" does not match "abc".
  return std::ranges::find(config.app2AppDialogList, clientId) != config.app2AppDialogList.end();
}

void App2AppScenarioHandler::showChoiceSheet() {
  const auto presenter = viewController_.lock();
  if (!presenter) {
    return;
  }
  const auto choice =
      AuthChooseAssembler::assemble(std::shared_ptr<AuthChooseViewControllerDelegate>(platform::sharedFrom(this)),
                                    staticStorageService_->analyticsService(), analyticsParamsMaker_);
  // Stored before presenting, so choosing an application in the sheet presents the list from this
  // panel.
  sheetPanelVC_ = makeChoicePanel();
  sheetPanelVC_->setContentViewController(choice);
  // The show event is sent only once the presentation completes, and only while the handler still
  // exists.
  presenter->present(sheetPanelVC_, true, [weakSelf = platform::weakFrom(this)] {
    if (const auto self = weakSelf.lock()) {
      self->sendPopupEvent(AnalyticsEvent::authPopupShow);
    }
  });
}

std::shared_ptr<SheetPanelController> App2AppScenarioHandler::makeChoicePanel() {
  const auto panel = platform::make<SheetPanelController>();
  auto appearance = std::make_shared<SurfaceAppearance>();
  appearance->setCornerRadius(kCornerRadius);
  appearance->setBackgroundColor(Palette::sheetBackground());
  const auto& grabber = panel->surfaceView()->grabberHandle();
  const auto grabberColor = platform::UIColor::withWhite(1, 0.25);
  grabber->setBarColor(grabberColor);
  grabber->setBackgroundColor(grabberColor);
  panel->setContentInsetAdjustmentBehavior(SheetPanelContentInsetAdjustmentBehavior::always);
  panel->surfaceView()->setAppearance(appearance);
  panel->surfaceView()->setContentPadding({});
  panel->surfaceView()->setNeedsUpdateConstraints();
  // A backdrop tap and a drag both remove the panel, and those removals arrive through
  // `sheetPanelDidRemove`.
  panel->backdropView()->dismissalTapGestureRecognizer()->setEnabled(true);
  panel->setRemovalInteractionEnabled(true);
  panel->setDelegate(std::shared_ptr<SheetPanelControllerDelegate>(platform::sharedFrom(this)));
  panel->view()->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                                     platform::UIViewAutoresizing::flexibleHeight());
  return panel;
}

void App2AppScenarioHandler::startWithoutDialog() {
  const std::shared_ptr<platform::UIViewController> presenter =
      sheetPanelVC_ ? std::shared_ptr<platform::UIViewController>(sheetPanelVC_) : viewController_.lock();
  // With the service gone, the web path can only let the sheet go, because `openWebPage` returns
  // before opening anything.
  if (authService_.expired()) {
    openWebFallback();
    return;
  }
  // Only a missing answer leads to the web page here. An empty list still goes to the opener.
  const std::optional<std::vector<VORNAppInfo>> installed = vornChecker_->installedVorns();
  if (!installed) {
    // Releases the opener of an earlier list.
    listOpener_.reset();
    openWebFallback();
    return;
  }
  // Kept in a member, so the opener lives on after this call while its list is open.
  listOpener_ = makeVornsAppListOpener(*installed, presenter);
  listOpener_->open();
}

std::shared_ptr<VornsAppListOpener> App2AppScenarioHandler::makeVornsAppListOpener(
    const std::vector<VORNAppInfo>& installed, const std::shared_ptr<platform::UIViewController>& presenter) {
  // A mapper of its own: one that already opened an application would end
  // a new probe before its first try.
  return std::make_shared<VornsAppListOpener>(
      installed, authService_, presenter, makeVornAuthMapper_(authService_),
      std::shared_ptr<VornsAppListViewControllerDelegate>(platform::sharedFrom(this)),
      staticStorageService_->analyticsService(), analyticsParamsMaker_);
}

void App2AppScenarioHandler::openWebFallback() {
  if (!sheetPanelVC_) {
    openWebPage();
    return;
  }
  // The page is presented from the partner's screen, which cannot present
  // it while the sheet is still up.
  sheetPanelVC_->dismiss(false, [weakSelf = platform::weakFrom(this)] {
    if (const auto self = weakSelf.lock()) {
      self->openWebPage();
    }
  });
}

void App2AppScenarioHandler::openWebPage() {
  // Let go first, so a removal callback for this panel finds no match and sends no close event.
  sheetPanelVC_.reset();
  const std::string base = clientWebAuthorizationBase(*staticStorageService_);
  const auto authService = authService_.lock();
  if (!authService) {
    return;
  }
  // The current request's parameters are saved before the page opens.
  authService->saveRequestParams(*authService->request());
  // If no address can be made for the base, nothing opens.
  if (const std::optional<platform::URL> url = authService->authURLGenerator()->makeAuthUrl(base)) {
    authService->openAuthUrl(*url, authService->viewController(), {});
  }
}

void App2AppScenarioHandler::authChooseDidClose() {
  if (!sheetPanelVC_) {
    return;
  }
  // While the sheet moves its dismissal would be refused. Still rising, it
  // closes once it is up (on a later turn: the presentation is over only
  // after its coordinator's completions); sliding away (tapped or dragged
  // off), its removal is reported when it is gone.
  if (const auto coordinator = sheetPanelVC_->transitionCoordinator()) {
    using Key = platform::UITransitionContextViewControllerKey;
    // A sheet still rising retries once the presentation has finished. If the sheet is the one
    // leaving, nothing more is done here, because its removal will be reported.
    if (coordinator->context().viewController(Key::to) == sheetPanelVC_) {
      coordinator->animateAlongsideTransition(nullptr, [weakSelf = platform::weakFrom(this)](const auto&) {
        platform::DispatchQueue::main()->async([weakSelf] {
          if (const auto self = weakSelf.lock()) {
            self->authChooseDidClose();
          }
        });
      });
    }
    return;
  }
  // Cleared before dismissing, so `sheetPanelDidRemove` ignores this panel and the close event is
  // sent only once, from the completion.
  const auto panel = std::exchange(sheetPanelVC_, nullptr);
  panel->dismiss(true, [weakSelf = platform::weakFrom(this)] {
    if (const auto self = weakSelf.lock()) {
      self->sendPanelCloseEvent();
    }
  });
}

// `sheetPanelVC_` is still set here, so the list opens over the sheet.
void App2AppScenarioHandler::authChooseDidSelectApp() { startWithoutDialog(); }

void App2AppScenarioHandler::authChooseDidSelectPhone() { openWebFallback(); }

void App2AppScenarioHandler::vornsAppListDidAuthorize(bool applicationOpened) {
  if (!applicationOpened) {
    openWebFallback();
    return;
  }
  // After an application has opened, the sheet goes away without animation and without a close
  // event.
  if (const auto panel = std::exchange(sheetPanelVC_, nullptr)) {
    panel->dismiss(false, nullptr);
  }
}

void App2AppScenarioHandler::sheetPanelDidRemove(SheetPanelHost& panel) {
  // A panel already let go (closed by its button, or gone for the page)
  // has been reported or was not closed by the user.
  if (!sheetPanelVC_ || static_cast<SheetPanelHost*>(sheetPanelVC_.get()) != &panel) {
    return;
  }
  sheetPanelVC_.reset();
  sendPanelCloseEvent();
}

std::shared_ptr<SheetPanelLayout> App2AppScenarioHandler::sheetPanelLayoutForTraitCollection(
    SheetPanelHost& /*panel*/, const platform::UITraitCollection& /*traits*/) {
  // A fresh layout is made on every call, whatever the traits are.
  return platform::make<IntrinsicPanelLayout>();
}

void App2AppScenarioHandler::sendPanelCloseEvent() const { sendPopupEvent(AnalyticsEvent::authPopupClose); }

void App2AppScenarioHandler::sendPopupEvent(AnalyticsEvent event) const {
  // Every popup event carries the parameters for the Morvik ID type.
  reportAnalyticsEvent(*staticStorageService_, event, analyticsParamsMaker_->authPopupParams(LoginAuthType::morvikID));
}

}  // namespace morvik
