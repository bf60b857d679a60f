#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"
#include "tests/support/RecordingView.h"

namespace morvik::testing {

// A controller that writes its life-cycle, appearance, containment and
// transition calls into a shared log as "name.call" lines (appearance
// calls as "name.viewWillAppear(animated)" or "(still)"), so tests can
// check what a change told whom and in which order.
class RecordingViewController : public platform::UIViewController {
public:
  RecordingViewController(std::string name, std::shared_ptr<CallLog> log)
      : name_(std::move(name)), log_(std::move(log)) {}

  const std::string& name() const { return name_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void willMoveToParent(const std::shared_ptr<platform::UIViewController>& parent) override;
  void didMoveToParent(const std::shared_ptr<platform::UIViewController>& parent) override;
  void viewWillTransitionToSize(
      platform::CGSize size,
      const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) override;
  void willTransitionToTraitCollection(
      const platform::UITraitCollection& traits,
      const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) override;

private:
  void record(const std::string& call) { log_->push_back(name_ + "." + call); }

  std::string name_;
  std::shared_ptr<CallLog> log_;
};

}  // namespace morvik::testing
