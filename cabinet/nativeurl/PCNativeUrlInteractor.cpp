/*
 * Drives one native page. loadPage shows the loading and fetches the cabinet document. On the main
 * queue the result either becomes one cell per buildable section, handed to the presenter, or an
 * error view whose button reloads. The controller is always reached through the presenter, so once
 * either is gone the view steps are skipped while analytics still go out. The built cells call
 * back into this object as their delegate for taps, height changes and analytics.
 */
#include "cabinet/nativeurl/PCNativeUrlInteractor.h"

#include <utility>
#include <vector>

#include "cabinet/builders/SectionBuilder.h"
#include "kit/state/StateOverlays.h"
#include "platform/dispatch/DispatchQueue.h"

namespace morvik {

PCNativeUrlInteractor::PCNativeUrlInteractor(std::string nativeUrlString, NetworkServiceMaker makeNetworkService,
                                             std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                                             std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker)
    : makeNetworkService_(std::move(makeNetworkService)),
      networkService_(makeNetworkService_()),
      staticStorageService_(std::move(staticStorageService)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)),
      nativeUrlString_(std::move(nativeUrlString)) {}

std::shared_ptr<PCNativeUrlViewControllerProtocol> PCNativeUrlInteractor::viewController() const {
  return presenter_ ? presenter_->viewController() : nullptr;
}

void PCNativeUrlInteractor::loadPage() {
  // Without a controller there is nothing to clear or spin, but the request is still sent.
  if (viewController()) {
    clearError();
    presenter_->presentLoading();
  }
  networkService_->loadNativePage<PersonalCabinetModel>(
      nativeUrlString_,
      [weakSelf = weak_from_this()](platform::Result<PersonalCabinetModel, NetworkRequestError> result) {
        platform::DispatchQueue::main()->async([weakSelf, result = std::move(result)] {
          if (const auto self = weakSelf.lock()) self->handleLoadResult(result);
        });
      });
}

void PCNativeUrlInteractor::handleLoadResult(
    const platform::Result<PersonalCabinetModel, NetworkRequestError>& result) {
  if (result) {
    showPage(result.value().sections);
    return;
  }
  // The spinner is removed first; showError then hides the content again behind the error view.
  hideLoading();
  // The retry reloads through a weak reference, so a tap after the interactor is gone does
  // nothing.
  showError([weakSelf = weak_from_this()] {
    if (const auto self = weakSelf.lock()) self->loadPage();
  });
}

void PCNativeUrlInteractor::showPage(const PCWidgetList& sections) {
  std::vector<std::shared_ptr<platform::UITableViewCell>> cells;
  for (const auto& section : sections) {
    // Sections the builder turns into no cell are skipped: three sections with one unbuildable
    // give two cells. Each cell gets this interactor as its delegate and the maker for its own
    // service.
    if (auto cell = buildSectionCell(section, shared_from_this(), makeNetworkService_))
      cells.push_back(std::move(cell));
  }
  hideLoading();
  // An empty list is passed on too; the presenter may still add its spacer.
  if (presenter_) presenter_->presentCells(std::move(cells));
}

void PCNativeUrlInteractor::showError(std::function<void()> reload) {
  const auto controller = viewController();
  const auto panel = controller ? controller->fpc() : nullptr;
  // Without a panel no error view is shown, but the "show" event is still sent below.
  if (panel) {
    // A widget's retry clears the error view too, not only the page's reload.
    auto retry = [weakSelf = weak_from_this(), reload = std::move(reload)] {
      if (const auto self = weakSelf.lock()) {
        self->sendPageEvent(AnalyticsEvent::personalCabinetPopupError, CabinetEventAction::click);
        self->clearError();
      }
      // The reload runs even when the interactor is gone; the page's own reload checks for itself.
      if (reload) reload();
    };
    showCatErrorView(*panel, true, std::move(retry), false, false);
    // While the error shows, the content stays hidden and the page keeps at least its static
    // height.
    controller->setContentHidden(true);
    controller->setStaticHeight(true);
  }
  sendPageEvent(AnalyticsEvent::personalCabinetPopupError, CabinetEventAction::show);
}

void PCNativeUrlInteractor::sendCloseEvent(bool showsContent) {
  // For example, sendCloseEvent(false) sends the popup-error event with the hide action.
  sendPageEvent(showsContent ? AnalyticsEvent::personalCabinetPopupScreen : AnalyticsEvent::personalCabinetPopupError,
                CabinetEventAction::hide);
}

void PCNativeUrlInteractor::clearError() {
  const auto controller = viewController();
  if (!controller) return;
  // With the panel gone the error view is skipped, but the content is still shown and the static
  // height released.
  if (const auto panel = controller->fpc()) hideCatErrorView(*panel, false);
  controller->setContentHidden(false);
  controller->setStaticHeight(false);
}

void PCNativeUrlInteractor::hideLoading() {
  const auto controller = viewController();
  if (!controller) return;
  if (const auto panel = controller->fpc()) hideLoadingView(*panel, false);
  // Unlike clearError, the static height is left on; the reloadTable that follows presentCells
  // releases it.
  controller->setContentHidden(false);
}

void PCNativeUrlInteractor::recalculateHeight() {
  // A widget's height change re-measures every row through the controller.
  if (const auto controller = viewController()) controller->reloadTable();
}

void PCNativeUrlInteractor::openClick(const std::optional<PCClickModel>& click) {
  const auto controller = viewController();
  // With no controller or no router, the tap is ignored.
  if (const auto router = controller ? controller->router() : nullptr) router->openClick(click);
}

void PCNativeUrlInteractor::sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) {
  // With no analytics service the event is dropped; otherwise the parameters pass through the
  // maker's cabinet parameters.
  if (const auto analytics = staticStorageService_->analyticsService()) {
    analytics->sendEvent(event, analyticsParamsMaker_->personalCabinetParams(parameters));
  }
}

// A cell that asks to go stays: this page keeps its rows as loaded.
void PCNativeUrlInteractor::removeWidget(const std::shared_ptr<platform::UIView>& /*view*/) {}

void PCNativeUrlInteractor::sendPageEvent(AnalyticsEvent event, CabinetEventAction action) {
  // All seven optional keys are empty, so only the action is sent.
  sendAnalyticsEvent(event, makeCabinetEventParams(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt));
}

}  // namespace morvik
