#pragma once

#include <memory>
#include <string>

#include "cabinet/api/MVKAnalyticEventHandler.h"
#include "cabinet/nativeurl/PCNativeUrlServices.h"
#include "cabinet/nativeurl/PCNativeUrlViewController.h"
#include "panel/controller/SheetPanelController.h"

namespace morvik {

// Builds one native page: its controller (shown in `panel`, held weakly),
// the interactor that loads `nativeUrl`, the presenter, and a router of the
// page's own for its taps, which tells `handler` (weakly) and opens further
// pages with an opener of its own; all of them over `services`.
// Stateless; main thread only.
class PCNativeUrlAssembler {
public:
  static std::shared_ptr<PCNativeUrlViewController> assemble(const std::string& nativeUrl,
                                                             const std::shared_ptr<SheetPanelController>& panel,
                                                             const std::shared_ptr<MVKAnalyticEventHandler>& handler,
                                                             const PCNativeUrlServices& services);
};

}  // namespace morvik
