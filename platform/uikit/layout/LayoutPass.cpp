#include "platform/uikit/layout/LayoutPass.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Thread.h"
#include "platform/oslog/OSLog.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/layout/NSContentSizeLayoutConstraint.h"

namespace platform {
namespace {

// One content-size constraint on the view's `dimension`: present with this
// constant and priority when `wanted`, gone otherwise. A priority that
// crosses required is set while the constraint is inactive, as the platform
// demands. The anchor is made only for a new constraint: most passes keep
// the one there.
void keepContentSizeConstraint(std::shared_ptr<NSLayoutConstraint>& slot, bool wanted, const UIView& view,
                               NSLayoutAttribute dimension, NSLayoutRelation relation, CGFloat constant,
                               UILayoutPriority priority) {
  if (!wanted) {
    if (slot) {
      slot->setActive(false);
      slot.reset();
    }
    return;
  }
  if (!slot) {
    auto anchor = dimension == NSLayoutAttribute::width ? view.widthAnchor() : view.heightAnchor();
    slot = make<NSContentSizeLayoutConstraint>(std::move(anchor), relation, nullptr, 1, constant);
    slot->setPriority(priority);
    slot->setActive(true);
    return;
  }
  slot->setConstant(constant);
  if (slot->priority().isRequired() != priority.isRequired()) {
    slot->setActive(false);
    slot->setPriority(priority);
    slot->setActive(true);
  } else {
    slot->setPriority(priority);
  }
}

}  // namespace

void LayoutPass::layoutIfNeeded(UIView& view) {
  if (!Thread::isMainThread()) {
    return;
  }
  const auto self = sharedFrom(&view);
  const auto root = sharedFrom(&view.rootView());
  auto& state = root->constraintState_;
  for (int round = 0;; ++round) {
    if (round == maximumRounds) {
      static const auto log = OSLog::make("platform", "LayoutConstraints");
      os_log("%{public}@", *log, OSLogType::error,
             {"Layout did not settle after " + std::to_string(maximumRounds) +
              " passes: something changes the constraints or marks views on every pass. Stopping."});
      return;
    }
    // Only a change the constraints depend on sends the tree through the
    // update-constraints pass and the solver again.
    if (state.engineDirty && state.onlyConstantsChanged && state.engine) {
      const auto engine = state.engine;
      const auto edited = std::exchange(state.editedConstants, {});
      state.engineDirty = false;
      state.onlyConstantsChanged = false;
      if (engine->applyConstantEdits(edited)) {
        applyFrames(*engine);
      } else {
        state.engineDirty = true;
      }
    }
    if (state.engineDirty) {
      // As on the platform, a tree without constraints of its own is laid
      // out by its frames alone: its views' intrinsic sizes could not move
      // a frame, so they get no content-size constraints and no engine.
      bool solved = state.engine || hasConstraints(*root);
      updateConstraints(*root, solved);
      if (!solved && hasConstraints(*root)) {
        // An `updateConstraints` of the tree added the first ones.
        updateConstraints(*root, true);
        solved = true;
      }
      state.engineDirty = false;
      state.onlyConstantsChanged = false;
      state.editedConstants.clear();
      if (solved) {
        if (!state.engine) {
          state.engine = std::make_shared<LayoutEngine>(*root);
        }
        const auto engine = state.engine;
        engine->update();
        applyFrames(*engine);
      }
    }
    const UIView* top = &view;
    for (auto parent = view.superview(); parent && parent->needsLayout(); parent = parent->superview()) {
      top = parent.get();
    }
    std::const_pointer_cast<UIView>(sharedFrom(top))->layoutSubtree();
    if (!state.engineDirty) {
      return;
    }
  }
}

bool LayoutPass::hasConstraints(const UIView& view) {
  const auto& state = view.constraintState_;
  const auto isContentSize = [&state](const auto& constraint) {
    return std::find(state.contentSize.begin(), state.contentSize.end(), constraint) != state.contentSize.end();
  };
  if (!std::all_of(state.installed.begin(), state.installed.end(), isContentSize)) {
    return true;
  }
  for (const auto& child : view.subviews()) {
    if (hasConstraints(*child)) {
      return true;
    }
  }
  return false;
}

void LayoutPass::updateConstraints(UIView& view) { updateConstraints(view, true); }

void LayoutPass::updateConstraints(UIView& view, bool withContentSizes) {
  const auto self = sharedFrom(&view);
  const auto children = view.subviews();
  for (const auto& child : children) {
    updateConstraints(*child, withContentSizes);
  }
  if (view.constraintState_.needsUpdateConstraints) {
    view.constraintState_.needsUpdateConstraints = false;
    view.updateConstraints();
  }
  if (withContentSizes) {
    refreshContentSize(view);
  }
}

// Heights that follow widths change only where a width did: the views
// whose width changed are visited, not the whole tree.
void LayoutPass::applyFrames(LayoutEngine& engine) {
  std::vector<std::shared_ptr<UIView>> resized;
  engine.applyFrames(&resized);
  for (const auto& view : resized) {
    if (view->intrinsicContentHeight(view->bounds().size.width)) {
      refreshContentSize(*view);
    }
  }
}

// The view's content-size constraints follow its intrinsic size, computed
// again after an invalidation and, for a height that follows the width, at
// the current width on every pass.
void LayoutPass::refreshContentSize(UIView& view) {
  auto& state = view.constraintState_;
  const auto height = view.intrinsicContentHeight(view.bounds().size.width);
  if (state.intrinsicSizeValid && !height) {
    return;
  }
  state.intrinsicSizeValid = true;
  CGSize size = view.intrinsicContentSize();
  if (height) {
    size.height = *height;
  }
  const bool hasWidth = size.width != UIView::noIntrinsicMetric;
  const bool hasHeight = size.height != UIView::noIntrinsicMetric;
  keepContentSizeConstraint(state.contentSize[0], hasWidth, view, NSLayoutAttribute::width,
                            NSLayoutRelation::lessThanOrEqual, size.width, state.hugging[0]);
  keepContentSizeConstraint(state.contentSize[1], hasWidth, view, NSLayoutAttribute::width,
                            NSLayoutRelation::greaterThanOrEqual, size.width, state.compressionResistance[0]);
  keepContentSizeConstraint(state.contentSize[2], hasHeight, view, NSLayoutAttribute::height,
                            NSLayoutRelation::lessThanOrEqual, size.height, state.hugging[1]);
  keepContentSizeConstraint(state.contentSize[3], hasHeight, view, NSLayoutAttribute::height,
                            NSLayoutRelation::greaterThanOrEqual, size.height, state.compressionResistance[1]);
}

}  // namespace platform
