/*
 * Implements the recording view's overrides. Each one turns its call into a short text and appends
 * it to the shared log through record as "name.call", writing "nil" or a placeholder word for the
 * argument. The trait override also stores the traits it was given as previous and the traits
 * current during the call. only filters such a log by the part after the first dot.
 */
#include "tests/support/RecordingView.h"

#include "platform/uikit/UIWindow.h"

namespace morvik::testing {

CallLog only(const CallLog& log, const std::string& call) {
  CallLog matching;
  for (const std::string& entry : log) {
    // Keeps entries whose text after the first dot equals `call` exactly, so "a.layoutSubviews"
    // matches "layoutSubviews"; an entry without a dot gives npos + 1 == 0 and is compared whole.
    if (entry.substr(entry.find('.') + 1) == call) {
      matching.push_back(entry);
    }
  }
  return matching;
}

void RecordingView::willMoveToSuperview(const std::shared_ptr<platform::UIView>& newSuperview) {
  record(std::string("willMoveToSuperview(") + (newSuperview ? "view" : "nil") + ")");
}

void RecordingView::didMoveToSuperview() { record("didMoveToSuperview"); }

void RecordingView::willMoveToWindow(const std::shared_ptr<platform::UIWindow>& newWindow) {
  record(std::string("willMoveToWindow(") + (newWindow ? "window" : "nil") + ")");
}

void RecordingView::didMoveToWindow() { record("didMoveToWindow"); }

void RecordingView::layoutSubviews() { record("layoutSubviews"); }

void RecordingView::traitCollectionDidChange(const std::optional<platform::UITraitCollection>& previous) {
  record("traitCollectionDidChange");
  // A missing previous collection is stored as a default one, so both trait lists grow together
  // with one element per call.
  previousTraits_.push_back(previous.value_or(platform::UITraitCollection{}));
  // current() is read inside the callback, so this list holds what was current while the change
  // was being reported.
  currentTraits_.push_back(platform::UITraitCollection::current());
}

void RecordingView::safeAreaInsetsDidChange() { record("safeAreaInsetsDidChange"); }

}  // namespace morvik::testing
