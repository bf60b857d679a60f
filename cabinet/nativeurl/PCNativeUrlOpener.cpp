/*
 * Presents a native page in a sheet panel laid over the key window. The opener makes the panel,
 * has the assembler build the page into it, styles it, and gives it a layout whose single full
 * state follows the page's height before showing it. It is the panel's delegate and keeps itself
 * alive through showing_. When the panel reports its removal, it drops both the panel and that
 * self-reference.
 */
#include "cabinet/nativeurl/PCNativeUrlOpener.h"

#include "cabinet/nativeurl/PCNativeUrlAssembler.h"
#include "core/appearance/Palette.h"
#include "core/logging/Diagnostics.h"
#include "kit/UIUtils.h"
#include "kit/ViewLayoutHelpers.h"
#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"
#include "panel/layout/SheetPanelLayout.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceAppearance.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace morvik {
namespace {

constexpr platform::CGFloat kCornerRadius = 24.0;

// One full state whose height follows the page, bounded by the safe area.
class PanelLayout final : public SheetPanelLayout {
public:
  // The guide is pinned to the page's view, so the panel's extent follows the page's height.
  explicit PanelLayout(std::shared_ptr<platform::UILayoutGuide> targetGuide) : targetGuide_(std::move(targetGuide)) {}

  SheetPanelPosition position() const override { return SheetPanelPosition::bottom; }
  std::shared_ptr<SheetPanelState> initialState() const override { return SheetPanelState::Full(); }
  SheetPanelAnchors anchors() const override {
    // A single state means the panel has no intermediate stops. Its offset is 0 from the target
    // guide, measured against the superview and bounded by the safe area.
    return {{SheetPanelState::Full(),
             SheetPanelAdaptiveLayoutAnchor::absoluteOffset(0, targetGuide_, SheetPanelLayoutReferenceGuide::superview,
                                                            SheetPanelLayoutContentBoundingGuide::safeArea)}};
  }

private:
  std::shared_ptr<platform::UILayoutGuide> targetGuide_;
};

}  // namespace

void PCNativeUrlOpener::open(const std::string& nativeUrl, const std::shared_ptr<MVKAnalyticEventHandler>& handler) {
  const auto window = UIUtils::currentKeyWindow();
  if (!window) {
    diagnostic("🆔🗂❗️ No key window to show the cabinet page over; not opened: " + nativeUrl);
    return;
  }
  // Each open replaces fpc_ with a new panel. An earlier panel's later removal then fails the
  // identity check in sheetPanelDidRemove.
  fpc_ = platform::make<SheetPanelController>();
  const auto page = PCNativeUrlAssembler::assemble(nativeUrl, fpc_, handler, services_);

  auto appearance = std::make_shared<SurfaceAppearance>();
  appearance->setCornerRadius(kCornerRadius);
  appearance->setBackgroundColor(Palette::sheetBackground());
  fpc_->surfaceView()->setAppearance(appearance);
  fpc_->setContentInsetAdjustmentBehavior(SheetPanelContentInsetAdjustmentBehavior::never);
  // Both a backdrop tap and the removal gesture can dismiss the page.
  fpc_->backdropView()->dismissalTapGestureRecognizer()->setEnabled(true);
  fpc_->setRemovalInteractionEnabled(true);

  fpc_->setContentViewController(page);
  fpc_->trackScrollView(page->contentView()->tableView());
  fpc_->setLayout(std::make_shared<PanelLayout>(addPinnedLayoutGuide(*page->view())));
  fpc_->setDelegate(shared_from_this());

  window->addSubview(fpc_->view());
  // The panel's view fills the window and resizes with it.
  fpc_->view()->setFrame(window->bounds());
  fpc_->view()->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                                    platform::UIViewAutoresizing::flexibleHeight());
  fpc_->show(true);
  // The self-reference is set only once the panel is shown, and it is released in
  // sheetPanelDidRemove.
  showing_ = shared_from_this();
}

void PCNativeUrlOpener::sheetPanelDidRemove(SheetPanelHost& panel) {
  // Removals of any panel other than the current one are ignored.
  if (!fpc_ || static_cast<SheetPanelHost*>(fpc_.get()) != &panel) return;
  // keepAlive holds this opener until the method returns, since clearing showing_ may drop its
  // last owner mid-call.
  const auto keepAlive = std::exchange(showing_, nullptr);
  const auto removed = std::exchange(fpc_, nullptr);
  // Both fields are cleared before detaching, so a removal reported again during this call finds
  // fpc_ null and returns early.
  removed->removePanelFromParent(false);
}

}  // namespace morvik
