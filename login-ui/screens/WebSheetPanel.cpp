/*
 * Builds the web pages' bottom-sheet panel with its file-local layout and attaches its view to the
 * key window, leaving the showing to the caller. The layout offers a single anchor, so the panel
 * has no other resting state. The content padding is first reset to zero and then, when an active
 * key window exists, widened from that window's top inset.
 */
#include "login-ui/screens/WebSheetPanel.h"

#include "core/appearance/Palette.h"
#include "kit/UIUtils.h"
#include "panel/layout/SheetPanelLayout.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "panel/state/SheetPanelState.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace morvik {
namespace {

constexpr platform::CGFloat kCornerRadius = 24.0;
// The panel rests this far under the safe area's top.
constexpr platform::CGFloat kTopInset = 16.0;
// And keeps its content this much clear of the bottom besides.
constexpr platform::CGFloat kBottomClearance = 20.0;

// One full state 16 points under the safe area's top.
class MySheetPanelLayout final : public SheetPanelLayout {
public:
  SheetPanelPosition position() const override { return SheetPanelPosition::bottom; }
  std::shared_ptr<SheetPanelState> initialState() const override { return SheetPanelState::Full(); }
  SheetPanelAnchors anchors() const override {
    return {{SheetPanelState::Full(), SheetPanelLayoutAnchor::absoluteInset(kTopInset, SheetPanelReferenceEdge::top,
                                                                            SheetPanelLayoutReferenceGuide::safeArea)}};
  }
};

}  // namespace

std::shared_ptr<SheetPanelController> makeWebSheetPanel(const std::shared_ptr<SheetPanelControllerDelegate>& delegate) {
  const auto panel = platform::make<SheetPanelController>();
  auto appearance = std::make_shared<SurfaceAppearance>();
  appearance->setCornerRadius(kCornerRadius);
  appearance->setBackgroundColor(Palette::sheetBackground());
  panel->surfaceView()->setAppearance(appearance);
  // The reset means that without an active key window the padding stays zero.
  panel->surfaceView()->setContentPadding({});
  panel->backdropView()->dismissalTapGestureRecognizer()->setEnabled(true);
  panel->setRemovalInteractionEnabled(true);
  panel->setLayout(std::make_shared<MySheetPanelLayout>());
  panel->setDelegate(delegate);
  panel->view()->setAutoresizingMask(platform::UIViewAutoresizing::flexibleWidth() |
                                     platform::UIViewAutoresizing::flexibleHeight());
  // This lookup and the next may find different windows: the padding uses the first
  // foreground-active scene, while the frame and parent use the first connected one.
  if (const auto active = UIUtils::currentActiveKeyWindow()) {
    // Example: a top safe-area inset of 47 gives a bottom padding of -(47 + 16 + 20) = -83.
    panel->surfaceView()->setContentPadding({0, 0, -(active->safeAreaInsets().top + kTopInset + kBottomClearance), 0});
  }
  if (const auto key = UIUtils::currentKeyWindow()) {
    // Without a key window the view stays unattached and its frame is never set.
    panel->view()->setFrame(key->bounds());
    key->addSubview(panel->view());
  }
  return panel;
}

}  // namespace morvik
