#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "cabinet/model/PCClickModel.h"
#include "core/reporting/AnalyticsEvent.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// Whoever can take a cabinet cell or widget view away: a cell that holds a
// row of widgets, or the host. Held weakly by what it removes.
class PersonalCabinetWidgetCleanupProtocol {
public:
  virtual ~PersonalCabinetWidgetCleanupProtocol() = default;

  virtual void removeWidget(const std::shared_ptr<platform::UIView>& view) = 0;
};

// The screen that hosts cabinet cells and widgets: what they ask of it. Held
// weakly; a call on a host that is gone does nothing. Main thread only.
class PersonalCabinetViewDelegate : public PersonalCabinetWidgetCleanupProtocol {
public:
  // Re-measure, so a cell whose content changed gets its new height.
  virtual void recalculateHeight() = 0;
  // Perform the tap through the click router, which decides what an absent
  // click does.
  virtual void openClick(const std::optional<PCClickModel>& click) = 0;
  // Complete the parameters with the cabinet's common ones and send the event.
  virtual void sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) = 0;
  // Show the error state; the host decides whether it uses `reload`.
  virtual void showError(std::function<void()> reload) = 0;
};

}  // namespace morvik
