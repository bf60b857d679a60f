/*
 * Keeps `current` as an optional per thread, where empty means nothing was set. `current()` then
 * falls back to the main screen's traits, which are built afresh on each call.
 */
#include "platform/uikit/UITraitCollection.h"

#include <optional>

#include "platform/uikit/UIScreen.h"

namespace platform {
namespace {

// Per thread, as on the platform.
std::optional<UITraitCollection>& currentTraits() {
  thread_local std::optional<UITraitCollection> traits;
  return traits;
}

}  // namespace

UITraitCollection UITraitCollection::current() { return currentTraits().value_or(UIScreen::main()->traitCollection()); }

void UITraitCollection::setCurrent(const UITraitCollection& traits) { currentTraits() = traits; }

void UITraitCollection::performAsCurrent(const std::function<void()>& work) const {
  // The previous value is saved even when empty, so nested calls unwind to the outer traits and an
  // unset thread goes back to the screen fallback.
  std::optional<UITraitCollection> saved = std::exchange(currentTraits(), *this);
  work();
  currentTraits() = std::move(saved);
}

}  // namespace platform
