#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "cabinet/contracts/CabinetEventParams.h"
#include "cabinet/contracts/PersonalCabinetViewDelegate.h"
#include "cabinet/model/PersonalCabinetModel.h"
#include "cabinet/nativeurl/PCNativeUrlPresenter.h"
#include "core/network/NetworkServiceMaker.h"
#include "core/settings/StaticStorageServiceProtocol.h"

namespace morvik {

// What the native page's controller asks of its interactor.
class PCNativeUrlInteractorProtocol {
public:
  virtual ~PCNativeUrlInteractorProtocol() = default;
  // Clears an error, shows the loading and loads the page again.
  virtual void loadPage() = 0;
  // The cells of the sections that build one, in order; none is an empty page.
  virtual void showPage(const PCWidgetList& sections) = 0;
  // The error view over the panel; its button runs `reload`.
  virtual void showError(std::function<void()> reload) = 0;
  // "Popup screen" with content, "Popup error" without.
  virtual void sendCloseEvent(bool showsContent) = 0;
};

// Loads the native page's cabinet document and builds its cells, and hosts
// their widgets: a tap goes through the controller's router, a height change
// reloads the table, an error shows over the panel (and is cleared before
// its reload runs), a removal request leaves the cell in place. Every page
// event carries only its action among the cabinet keys. The page, and each
// cell and widget built, loads over a network service of its own from
// `makeNetworkService`. The load's completion holds the interactor weakly.
// Make it with std::make_shared; main thread only.
class PCNativeUrlInteractor final : public PCNativeUrlInteractorProtocol,
                                    public PersonalCabinetViewDelegate,
                                    public std::enable_shared_from_this<PCNativeUrlInteractor> {
public:
  PCNativeUrlInteractor(std::string nativeUrlString, NetworkServiceMaker makeNetworkService,
                        std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                        std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker);

  void setPresenter(std::shared_ptr<PCNativeUrlPresentationProtocol> presenter) { presenter_ = std::move(presenter); }
  const std::string& nativeUrlString() const { return nativeUrlString_; }

  void loadPage() override;
  void showPage(const PCWidgetList& sections) override;
  void showError(std::function<void()> reload) override;
  void sendCloseEvent(bool showsContent) override;

  void recalculateHeight() override;
  void openClick(const std::optional<PCClickModel>& click) override;
  void sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) override;
  void removeWidget(const std::shared_ptr<platform::UIView>& view) override;

private:
  std::shared_ptr<PCNativeUrlViewControllerProtocol> viewController() const;
  // Takes the error view away and shows the content at its own height.
  void clearError();
  void hideLoading();
  void handleLoadResult(const platform::Result<PersonalCabinetModel, NetworkRequestError>& result);
  void sendPageEvent(AnalyticsEvent event, CabinetEventAction action);

  std::shared_ptr<PCNativeUrlPresentationProtocol> presenter_;
  NetworkServiceMaker makeNetworkService_;
  std::shared_ptr<NetworkServiceProtocol> networkService_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker_;
  std::string nativeUrlString_;
};

}  // namespace morvik
