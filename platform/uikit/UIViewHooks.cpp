/*
 * Keeps two process-wide lists of view hooks, one run after layout and one after trait changes, in
 * a registry guarded by a single mutex. Installing draws a token from a counter shared by both
 * lists and appends a shared entry. Removing erases the entry with that token from whichever list
 * holds it and clears its installed flag. Running copies the list's entries under the lock, then
 * calls them outside it, so a hook may install or remove hooks without deadlocking. The flag makes
 * a hook removed mid-run get skipped, and the copy keeps a hook installed mid-run out of the
 * current run.
 */
#include "platform/uikit/UIViewHooks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// The hook sits behind a shared_ptr so a snapshot in runAll keeps it alive after uninstall erases
// it from the list. The installed flag is atomic because it is cleared under the mutex but read
// without it.
template <typename Hook>
struct Entry {
  explicit Entry(Hook installedHook) : hook(std::move(installedHook)) {}
  const Hook hook;
  std::atomic<bool> installed{true};
};

template <typename Hook>
struct Installed {
  UIViewHookToken token;
  std::shared_ptr<Entry<Hook>> entry;
};

struct Registry {
  std::mutex mutex;
  // One counter serves both lists, so a token names exactly one hook across them and remove can
  // simply try each list; the first token is 1.
  UIViewHookToken nextToken = 1;
  std::vector<Installed<UIViewHooks::PostLayoutHook>> postLayout;
  std::vector<Installed<UIViewHooks::PostTraitChangeHook>> postTraitChange;
};

Registry& registry() {
  static auto* shared = new Registry;  // left alive for the process: hooks may run at exit
  return *shared;
}

template <typename Hook>
UIViewHookToken install(std::vector<Installed<Hook>>& hooks, Hook hook) {
  Registry& shared = registry();
  const std::lock_guard lock(shared.mutex);
  const UIViewHookToken token = shared.nextToken++;
  hooks.push_back({token, std::make_shared<Entry<Hook>>(std::move(hook))});
  return token;
}

template <typename Hook>
bool uninstall(std::vector<Installed<Hook>>& hooks, UIViewHookToken token) {
  // The caller must already hold the registry mutex; remove takes it before calling this.
  return std::erase_if(hooks, [token](const auto& installed) {
           if (installed.token != token) {
             return false;
           }
           // Clearing the flag before erasing tells any runAll already holding a snapshot to skip
           // this hook.
           installed.entry->installed = false;
           return true;
         }) > 0;
}

// Runs the hooks installed now, skipping any removed while the others run.
template <typename Hook, typename... Arguments>
void runAll(const std::vector<Installed<Hook>>& hooks, Arguments&... arguments) {
  std::vector<std::shared_ptr<Entry<Hook>>> snapshot;
  {
    const std::lock_guard lock(registry().mutex);
    if (hooks.empty()) {
      return;
    }
    snapshot.reserve(hooks.size());
    for (const auto& installed : hooks) {
      snapshot.push_back(installed.entry);
    }
  }
  for (const auto& entry : snapshot) {
    if (entry->installed) {
      entry->hook(arguments...);
    }
  }
}

}  // namespace

UIViewHookToken UIViewHooks::addPostLayoutHook(PostLayoutHook hook) {
  return install(registry().postLayout, std::move(hook));
}

UIViewHookToken UIViewHooks::addPostTraitChangeHook(PostTraitChangeHook hook) {
  return install(registry().postTraitChange, std::move(hook));
}

bool UIViewHooks::remove(UIViewHookToken token) {
  Registry& shared = registry();
  const std::lock_guard lock(shared.mutex);
  // The trait list is searched only when the token was not found among the layout hooks.
  return uninstall(shared.postLayout, token) || uninstall(shared.postTraitChange, token);
}

void UIViewHooks::runPostLayoutHooks(UIView& view) { runAll(registry().postLayout, view); }

void UIViewHooks::runPostTraitChangeHooks(UIView& view, const std::optional<UITraitCollection>& previous) {
  runAll(registry().postTraitChange, view, previous);
}

}  // namespace platform
