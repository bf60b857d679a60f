/*
 * Plays the cabinet host for widget tests. Each of its five overrides stores its argument in that
 * call's own field and appends its name to `calls`. Tests can therefore check both what a widget
 * asked and the order it asked in. The reload closures from showError are kept, so a test can run
 * one later to simulate a retry tap.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cabinet/contracts/PersonalCabinetViewDelegate.h"

namespace morvik::testing {

// A cabinet host that keeps what its widgets ask of it.
class RecordingCabinetHost final : public PersonalCabinetViewDelegate {
public:
  struct Event {
    AnalyticsEvent event;
    AnalyticsKeyedParameters parameters;
  };

  void removeWidget(const std::shared_ptr<platform::UIView>& view) override {
    removed.push_back(view);
    calls.push_back("removeWidget");
  }
  void recalculateHeight() override {
    ++heightRecalculations;
    calls.push_back("recalculateHeight");
  }
  void openClick(const std::optional<PCClickModel>& click) override {
    openedClicks.push_back(click);
    calls.push_back("openClick");
  }
  void sendAnalyticsEvent(AnalyticsEvent event, const AnalyticsKeyedParameters& parameters) override {
    events.push_back({event, parameters});
    calls.push_back("sendAnalyticsEvent");
  }
  // The closure is moved into the list unchanged; running errorReloads[i] later triggers that
  // widget's reload.
  void showError(std::function<void()> reload) override {
    errorReloads.push_back(std::move(reload));
    calls.push_back("showError");
  }

  std::vector<std::shared_ptr<platform::UIView>> removed;
  int heightRecalculations = 0;
  std::vector<std::optional<PCClickModel>> openedClicks;
  std::vector<Event> events;
  std::vector<std::function<void()>> errorReloads;
  // The names of the calls, in the order they came.
  std::vector<std::string> calls;
};

}  // namespace morvik::testing
