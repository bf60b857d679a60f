#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/uikit/UITraitCollection.h"

namespace platform {

class UIView;

using UIViewHookToken = std::uint64_t;

// Process-wide hooks that run for every view: after each `layoutSubviews`
// (through UIView::runLayoutSubviews) and after each
// `traitCollectionDidChange`. They take the place of exchanging the
// platform's method implementations at run time: installing affects every
// view at once, and each hook is removed by the token its installation gave.
// Hooks run on the main thread in installation order; a hook may install or
// remove hooks (one removed meanwhile is skipped, one installed meanwhile
// waits for the next run). They receive a plain reference because
// the view may be inside its destructor's reach. Installing and removing are
// thread-safe.
class MORVIK_PLATFORM_EXPORT UIViewHooks {
public:
  using PostLayoutHook = std::function<void(UIView& view)>;
  using PostTraitChangeHook = std::function<void(UIView& view, const std::optional<UITraitCollection>& previous)>;

  static UIViewHookToken addPostLayoutHook(PostLayoutHook hook);
  static UIViewHookToken addPostTraitChangeHook(PostTraitChangeHook hook);
  // False when the token is unknown or already removed.
  static bool remove(UIViewHookToken token);

  static void runPostLayoutHooks(UIView& view);
  static void runPostTraitChangeHooks(UIView& view, const std::optional<UITraitCollection>& previous);
};

}  // namespace platform
