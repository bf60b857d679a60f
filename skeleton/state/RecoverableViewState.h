#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// The look every view has that a skeleton blanks: its background, corners,
// clipping and whether it takes touches. Kept on the view from the save
// until the next save.
struct RecoverableViewState {
  std::shared_ptr<platform::UIColor> backgroundColor;
  platform::CGFloat cornerRadius = 0;
  bool clipToBounds = false;
  bool isUserInteractionsEnabled = true;

  // The view's record, if it has one.
  static std::optional<RecoverableViewState> of(const platform::UIView& view);

  static void save(platform::UIView& view);
  // Touches off (when the view asks for it) and a clear background.
  static void prepare(platform::UIView& view);
  // Corners, clipping and touches come back; the background too, unless the
  // host gave the view another one meanwhile and `forced` is false.
  static void recover(platform::UIView& view, bool forced);

  // Shared by every kind of view: touches off when the view asks for it
  // (isUserInteractionDisabledWhenSkeletonIsActive).
  static void switchOffInteraction(platform::UIView& view);
  // Whether a colour is present and the clear colour: what the skeleton left.
  static bool isClear(const std::shared_ptr<platform::UIColor>& color);
};

}  // namespace morvik
