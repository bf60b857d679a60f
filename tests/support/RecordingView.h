#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

namespace morvik::testing {

// The calls views receive, in order, as "name.call" lines.
using CallLog = std::vector<std::string>;

// The entries of `log` for one kind of call, e.g. "traitCollectionDidChange".
CallLog only(const CallLog& log, const std::string& call);

// A view that writes each tree, window, layout, trait and safe-area call it
// receives into a shared log, so tests can check what a change told whom.
class RecordingView : public platform::UIView {
public:
  RecordingView(std::string name, std::shared_ptr<CallLog> log, const platform::CGRect& frame = {})
      : UIView(frame), name_(std::move(name)), log_(std::move(log)) {}

  const std::string& name() const { return name_; }
  // The traits each traitCollectionDidChange call was given as previous, and had as current.
  const std::vector<platform::UITraitCollection>& previousTraits() const { return previousTraits_; }
  const std::vector<platform::UITraitCollection>& currentTraitsDuringChange() const { return currentTraits_; }

  void willMoveToSuperview(const std::shared_ptr<platform::UIView>& newSuperview) override;
  void didMoveToSuperview() override;
  void willMoveToWindow(const std::shared_ptr<platform::UIWindow>& newWindow) override;
  void didMoveToWindow() override;
  void layoutSubviews() override;
  void traitCollectionDidChange(const std::optional<platform::UITraitCollection>& previous) override;
  void safeAreaInsetsDidChange() override;

private:
  void record(const std::string& call) { log_->push_back(name_ + "." + call); }

  std::string name_;
  std::shared_ptr<CallLog> log_;
  std::vector<platform::UITraitCollection> previousTraits_;
  std::vector<platform::UITraitCollection> currentTraits_;
};

}  // namespace morvik::testing
