/*
 * Keeps every skeleton property of a view in one ViewState record, stored in place as an
 * associated object under a private key and created on the first write. Reads through a const view
 * never create the record: an untouched view reads the static defaults, which are false, off,
 * nullopt and no delegate, except that user interaction is disabled by default. Setting the status
 * also sets the record's StatusOnMark, whose shared counter lets isAnyStatusOn answer without
 * visiting any view. activityMemo hands out the memo only where a record already exists.
 */
#include "skeleton/SkeletonViewProperties.h"

#include <cstddef>
#include <memory>

#include "skeleton/SkeletonAppearance.h"

namespace morvik {

namespace {

using platform::UIView;

// Counts a view among those whose status is on while it is on, or while
// the view lives: a view that goes away while on counts no more. A copy of
// the view's state counts while it lives too.
class StatusOnMark {
public:
  StatusOnMark() = default;
  // Copying an on mark counts the copy on its own, so marked_ goes from 1 to 2. Each mark then
  // uncounts itself when it turns off or dies.
  StatusOnMark(const StatusOnMark& other) { set(other.on_); }
  StatusOnMark& operator=(const StatusOnMark& other) {
    set(other.on_);
    return *this;
  }
  // Turning off here keeps marked_ equal to the number of live marks that are on. Without it, a
  // record destroyed while on would leave anyMarked true for good.
  ~StatusOnMark() { set(false); }

  // Only a change of value moves the counter, so setting on, on and then off takes marked_ from 0
  // to 1, stays at 1, and returns to 0.
  void set(bool on) {
    if (on == on_) {
      return;
    }
    on_ = on;
    if (on) {
      ++marked_;
    } else {
      --marked_;
    }
  }
  static bool anyMarked() { return marked_ != 0; }

private:
  // One counter shared by all marks. It is decremented only from a mark that was on, so set never
  // takes it below zero.
  static inline std::size_t marked_ = 0;
  bool on_ = false;
};

// Everything the skeleton keeps on one view, in one association: a walk
// over the tree reads one entry per view, and setting a value reuses the
// entry instead of boxing a new one.
struct ViewState {
  bool isSkeletonable = false;
  bool isHiddenWhenSkeletonIsActive = false;
  // Defaults to true, so a view nobody marked still loses interaction while skeletonised.
  bool isUserInteractionDisabledWhenSkeletonIsActive = true;
  // Unset: the shared appearance's at the time of reading.
  std::optional<float> skeletonCornerRadius;
  SkeletonStatus status = SkeletonStatus::off;
  std::optional<SkeletonLayer> layer;
  std::optional<SkeletonConfig> config;
  std::shared_ptr<SkeletonFlowDelegate> flowDelegate;
  bool isSkeletonAnimated = false;
  std::shared_ptr<platform::DispatchWorkItem> delayedShowWorkItem;
  // Mutable so that activityMemo can return a writable pointer into the record of a view reached
  // as const.
  mutable SkeletonViewProperties::ActivityMemo activity;
  // Kept in step with status only by setSkeletonStatus.
  StatusOnMark statusOn;
};

// The association's key, private to the skeleton.
const char viewStateKey = 0;

// Never creates a record. Every untouched view shares one static default record, so any write must
// go through the non-const overload.
const ViewState& stateOf(const UIView& view) {
  static const ViewState defaults;
  const auto* state = view.associatedObjectInPlace<ViewState>(&viewStateKey);
  return state != nullptr ? *state : defaults;
}

// Looks the record up again after storing it, so the reference points at the stored record and not
// at the temporary passed in.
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
  // Resolved at each read, so a later change to the shared appearance reaches every view that was
  // never given its own radius.
  return stateOf(view).skeletonCornerRadius.value_or(SkeletonAppearance::shared().skeletonCornerRadius);
}
void SkeletonViewProperties::setSkeletonCornerRadius(UIView& view, float radius) {
  stateOf(view).skeletonCornerRadius = radius;
}

SkeletonStatus SkeletonViewProperties::skeletonStatus(const UIView& view) { return stateOf(view).status; }
// Sets the status and its mark together. Writing state.status alone would leave isAnyStatusOn
// stale.
void SkeletonViewProperties::setSkeletonStatus(UIView& view, SkeletonStatus status) {
  ViewState& state = stateOf(view);
  state.status = status;
  state.statusOn.set(status == SkeletonStatus::on);
}
bool SkeletonViewProperties::isAnyStatusOn() { return StatusOnMark::anyMarked(); }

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
// Copy-assigns into the stored optional, reusing the configuration already there when there is
// one.
void SkeletonViewProperties::setCurrentSkeletonConfig(UIView& view, const SkeletonConfig& config) {
  stateOf(view).config = config;
}

std::optional<SkeletonTransitionStyle> SkeletonViewProperties::currentSkeletonTransition(const UIView& view) {
  const auto& config = stateOf(view).config;
  // Copies only the transition, not the colour vector or the animation.
  return config ? std::optional(config->transition) : std::nullopt;
}
void SkeletonViewProperties::setCurrentSkeletonTransition(UIView& view, const SkeletonTransitionStyle& transition) {
  // A view without a configuration drops the transition, so a later configuration does not pick it
  // up.
  if (auto& config = stateOf(view).config) {
    config->transition = transition;
  }
}

std::optional<SkeletonLayerAnimation> SkeletonViewProperties::currentSkeletonAnimation(const UIView& view) {
  const auto& config = stateOf(view).config;
  // A configuration that is not animated gives nullopt even when it holds an animation. An
  // animated one with an empty function gives an engaged optional holding that empty function.
  return config && config->animated ? std::optional(config->animation) : std::nullopt;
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
  // Uses the non-creating lookup, so a view that was never written returns nullptr rather than a
  // pointer into the shared defaults.
  const auto* state = view.associatedObjectInPlace<ViewState>(&viewStateKey);
  return state != nullptr ? &state->activity : nullptr;
}

}  // namespace morvik
