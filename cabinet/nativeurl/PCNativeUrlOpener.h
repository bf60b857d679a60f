#pragma once

#include <memory>
#include <string>

#include "cabinet/nativeurl/PCNativeUrlServices.h"
#include "cabinet/routing/PCNativeUrlOpenerProtocol.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/SheetPanelControllerDelegate.h"

namespace morvik {

// Shows a native page in a new panel over the key window: the page as high
// as its content (up to the safe area), removed by a tap on the backdrop or
// a fling down. Keeps the panel it showed last until that panel is removed,
// and itself as long, so a shown page outlives the router that asked for it
// and can still be closed. A page's own taps open further pages through an
// opener of the page's, so their panels stack over this one. Without a key
// window a tap only leaves a diagnostic. The pages it opens work with
// `services`, and hand them on. Make it with std::make_shared; main thread
// only.
class PCNativeUrlOpener final : public PCNativeUrlOpenerProtocol,
                                public SheetPanelControllerDelegate,
                                public std::enable_shared_from_this<PCNativeUrlOpener> {
public:
  explicit PCNativeUrlOpener(PCNativeUrlServices services) : services_(std::move(services)) {}

  void open(const std::string& nativeUrl, const std::shared_ptr<MVKAnalyticEventHandler>& handler) override;
  const std::shared_ptr<SheetPanelController>& fpc() const { return fpc_; }

  void sheetPanelDidRemove(SheetPanelHost& panel) override;

private:
  PCNativeUrlServices services_;
  std::shared_ptr<SheetPanelController> fpc_;
  // Set while a panel is shown: the panel holds its delegate weakly, and its
  // removal needs this opener after the router that owns it may be gone.
  std::shared_ptr<PCNativeUrlOpener> showing_;
};

}  // namespace morvik
