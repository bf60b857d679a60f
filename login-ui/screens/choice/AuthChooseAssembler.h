#pragma once

#include <memory>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "identity/scenes/AuthChooseViewControllerDelegate.h"
#include "login-ui/screens/choice/AuthChooseViewController.h"

namespace morvik {

// Builds the choice sheet for one presentation. Main thread only.
class AuthChooseAssembler {
public:
  // The view names the partner of the shared default preferences (their
  // default name when the partner gave none); the view reports to the
  // controller, the controller to `delegate` (held weakly) and to the
  // analytics service with the given parameter maker.
  static std::shared_ptr<AuthChooseViewController> assemble(
      const std::shared_ptr<AuthChooseViewControllerDelegate>& delegate,
      std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
      std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker);
};

}  // namespace morvik
