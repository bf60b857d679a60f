#include "skeleton/SkeletonViewProperties.h"

#include <memory>
#include <unordered_set>

#include "skeleton/SkeletonAppearance.h"

namespace morvik {

namespace {

using platform::UIView;

// The views whose status is on. Left alive for the process: views may go
// away during exit.
std::unordered_set<const UIView*>& viewsWithStatusOn() {
  static auto* views = new std::unordered_set<const UIView*>;
  return *views;
}

// A view's place among those whose status is on, for as long as it is on
// or the view lives: a view that goes away while on leaves nothing behind.
class StatusOnMark {
public:
  explicit StatusOnMark(const UIView& view) : view_(&view) { viewsWithStatusOn().insert(view_); }
  ~StatusOnMark() { viewsWithStatusOn().erase(view_); }
  StatusOnMark(const StatusOnMark&) = delete;
  StatusOnMark& operator=(const StatusOnMark&) = delete;

private:
  const UIView* view_;
};

// Everything the skeleton keeps on one view, in one association: a walk
// over the tree reads one entry per view, and setting a value reuses the
// entry instead of boxing a new one.
struct ViewState {
  bool isSkeletonable = false;
  bool isHiddenWhenSkeletonIsActive = false;
  bool isUserInteractionDisabledWhenSkeletonIsActive = true;
  // Unset: the shared appearance's at the time of reading.
  std::optional<float> skeletonCornerRadius;
  SkeletonStatus status = SkeletonStatus::off;
  std::optional<SkeletonLayer> layer;
  std::optional<SkeletonConfig> config;
  std::shared_ptr<SkeletonFlowDelegate> flowDelegate;
  bool isSkeletonAnimated = false;
  std::shared_ptr<platform::DispatchWorkItem> delayedShowWorkItem;
  mutable SkeletonViewProperties::ActivityMemo activity;
  // Set while the status is on; shared by copies of the state.
  std::shared_ptr<const StatusOnMark> statusOn;
};

// The association's key, private to the skeleton.
const char viewStateKey = 0;

const ViewState& stateOf(const UIView& view) {
  static const ViewState defaults;
  const auto* state = view.associatedObjectInPlace<ViewState>(&viewStateKey);
  return state != nullptr ? *state : defaults;
}

ViewState& stateOf(UIView& view) {
  if (auto* state = view.associatedObjectInPlace<ViewState>(&viewStateKey)) {
    return *state;
  }
  view.setAssociatedObject(&viewStateKey, ViewState{});
  return *view.associatedObjectInPlace<ViewState>(&viewStateKey);
}

}  // namespace

bool SkeletonViewProperties::isSkeletonable(const UIView& view) { return stateOf(view).isSkeletonable; }
void SkeletonViewProperties::setIsSkeletonable(UIView& view, bool skeletonable) {
  stateOf(view).isSkeletonable = skeletonable;
}

bool SkeletonViewProperties::isHiddenWhenSkeletonIsActive(const UIView& view) {
  return stateOf(view).isHiddenWhenSkeletonIsActive;
}
void SkeletonViewProperties::setIsHiddenWhenSkeletonIsActive(UIView& view, bool hidden) {
  stateOf(view).isHiddenWhenSkeletonIsActive = hidden;
}

bool SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(const UIView& view) {
  return stateOf(view).isUserInteractionDisabledWhenSkeletonIsActive;
}
void SkeletonViewProperties::setIsUserInteractionDisabledWhenSkeletonIsActive(UIView& view, bool disabled) {
  stateOf(view).isUserInteractionDisabledWhenSkeletonIsActive = disabled;
}

float SkeletonViewProperties::skeletonCornerRadius(const UIView& view) {
  return stateOf(view).skeletonCornerRadius.value_or(SkeletonAppearance::shared().skeletonCornerRadius);
}
void SkeletonViewProperties::setSkeletonCornerRadius(UIView& view, float radius) {
  stateOf(view).skeletonCornerRadius = radius;
}

SkeletonStatus SkeletonViewProperties::skeletonStatus(const UIView& view) { return stateOf(view).status; }
void SkeletonViewProperties::setSkeletonStatus(UIView& view, SkeletonStatus status) {
  ViewState& state = stateOf(view);
  state.status = status;
  if (status != SkeletonStatus::on) {
    state.statusOn.reset();
  } else if (!state.statusOn) {
    state.statusOn = std::make_shared<const StatusOnMark>(view);
  }
}
bool SkeletonViewProperties::isAnyStatusOn() { return !viewsWithStatusOn().empty(); }

std::optional<SkeletonLayer> SkeletonViewProperties::skeletonLayer(const UIView& view) { return stateOf(view).layer; }
void SkeletonViewProperties::setSkeletonLayer(UIView& view, std::optional<SkeletonLayer> layer) {
  stateOf(view).layer = std::move(layer);
}

std::optional<SkeletonConfig> SkeletonViewProperties::currentSkeletonConfig(const UIView& view) {
  return stateOf(view).config;
}
void SkeletonViewProperties::setCurrentSkeletonConfig(UIView& view, std::optional<SkeletonConfig> config) {
  stateOf(view).config = std::move(config);
}

std::optional<SkeletonTransitionStyle> SkeletonViewProperties::currentSkeletonTransition(const UIView& view) {
  const auto& config = stateOf(view).config;
  return config ? std::optional(config->transition) : std::nullopt;
}
void SkeletonViewProperties::setCurrentSkeletonTransition(UIView& view, const SkeletonTransitionStyle& transition) {
  if (auto& config = stateOf(view).config) {
    config->transition = transition;
  }
}

std::shared_ptr<SkeletonFlowDelegate> SkeletonViewProperties::skeletonFlowDelegate(const UIView& view) {
  return stateOf(view).flowDelegate;
}
void SkeletonViewProperties::setSkeletonFlowDelegate(UIView& view, std::shared_ptr<SkeletonFlowDelegate> delegate) {
  stateOf(view).flowDelegate = std::move(delegate);
}

bool SkeletonViewProperties::isSkeletonAnimated(const UIView& view) { return stateOf(view).isSkeletonAnimated; }
void SkeletonViewProperties::setIsSkeletonAnimated(UIView& view, bool animated) {
  stateOf(view).isSkeletonAnimated = animated;
}

std::shared_ptr<platform::DispatchWorkItem> SkeletonViewProperties::delayedShowSkeletonWorkItem(const UIView& view) {
  return stateOf(view).delayedShowWorkItem;
}
void SkeletonViewProperties::setDelayedShowSkeletonWorkItem(UIView& view,
                                                            std::shared_ptr<platform::DispatchWorkItem> item) {
  stateOf(view).delayedShowWorkItem = std::move(item);
}

SkeletonViewProperties::ActivityMemo* SkeletonViewProperties::activityMemo(const UIView& view) {
  const auto* state = view.associatedObjectInPlace<ViewState>(&viewStateKey);
  return state != nullptr ? &state->activity : nullptr;
}

}  // namespace morvik
