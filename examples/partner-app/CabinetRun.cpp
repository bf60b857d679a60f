#include "examples/partner-app/CabinetRun.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cabinet/api/MVKAnalyticEventHandler.h"
#include "cabinet/api/MVKPersonalCabinetManager.h"
#include "examples/partner-app/DemoSteps.h"
#include "examples/simulated-phone/Person.h"
#include "examples/simulated-phone/ScreenCapture.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace partnerdemo {
namespace {

// "624.3": points to a tenth, as the screen's pixels need no more.
std::string points(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << value;
  return text.str();
}

// The partner's screen follows the cabinet: each time the cabinet says its
// height changed, the partner lays its screen out again on the next turn, as
// an application does, and notes the height the table then has.
class CabinetHeights final : public morvik::MVKTableViewHeightDelegate,
                             public std::enable_shared_from_this<CabinetHeights> {
public:
  explicit CabinetHeights(std::shared_ptr<platform::UIWindow> window) : window_(std::move(window)) {}

  void setTable(std::shared_ptr<platform::UIView> table) { table_ = std::move(table); }
  void updateHeight() override {
    platform::DispatchQueue::main()->async([weakSelf = weak_from_this()] {
      if (const auto self = weakSelf.lock()) self->layOut();
    });
  }

  std::vector<double> told;

private:
  void layOut() {
    const auto table = table_.lock();
    if (!table) return;
    window_->layoutIfNeeded();
    told.push_back(table->frame().height());
    say("the cabinet told the partner its height changed; laid out again, it is " + points(told.back()) + " high");
  }

  std::shared_ptr<platform::UIWindow> window_;
  std::weak_ptr<platform::UIView> table_;
};

class OpenedPages final : public morvik::MVKAnalyticEventHandler {
public:
  void handleOpeningEventWithUrl(const std::string& url) override { say("the cabinet opened " + url); }
};

}  // namespace

int runCabinet(const DemoOptions& options) {
  auto launched = launchPartner(options, morvik::MVKStandType::iftCloud);
  if (launched.isFailure()) {
    return failed(launched.error());
  }
  simulatedphone::SimulatedPhone& phone = *launched.value().phone;
  PartnerApp& app = *launched.value().app;
  const auto& window = app.window();
  // The user is signed in: the cabinet takes the login button's place.
  app.loginButton()->setHidden(true);

  const auto heights = std::make_shared<CabinetHeights>(window);
  const auto pages = std::make_shared<OpenedPages>();
  const auto manager = platform::make<morvik::MVKPersonalCabinetManager>(heights, pages);
  const auto table = manager->tableView()->view();
  heights->setTable(table);
  const auto screen = window->rootViewController()->view();
  screen->addSubview(table);
  table->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::NSLayoutConstraint::activateConstraints({
      table->topAnchor()->constraintEqualToAnchor(screen->safeAreaLayoutGuide()->topAnchor(), 16),
      table->leadingAnchor()->constraintEqualToAnchor(screen->leadingAnchor(), 16),
      table->trailingAnchor()->constraintEqualToAnchor(screen->trailingAnchor(), -16),
  });
  window->layoutIfNeeded();
  say("placed the personal cabinet of client " + std::string(PartnerApp::clientId) + " on the screen");

  const simulatedphone::ScreenCapture screens(options.screens);
  if (const auto failure = captureScreen(screens, *window, "cabinet-1-loader", "the cabinet while it loads")) {
    return failed(*failure);
  }

  const simulatedphone::Person person(window);
  // Its pictures arrive behind sliding placeholders, which fade out.
  if (!phone.runUntil([&] { return person.sees("Personal data"); }) || !phone.runUntilStill(*window)) {
    return failed("the cabinet did not show its sections");
  }
  if (const auto failure = captureScreen(screens, *window, "cabinet-2-loaded", "the loaded cabinet")) {
    return failed(*failure);
  }

  // A person taps the list's "Personal data" row, which names a second cabinet page.
  if (!person.tapText("Personal data")) return failed("the loaded cabinet shows no \"Personal data\" row");
  say("tapped \"Personal data\"");
  if (!phone.runUntil([&] { return person.sees("Name and photo"); }) || !phone.runUntilStill(*window)) {
    return failed("the second page did not show its rows");
  }
  if (const auto failure =
          captureScreen(screens, *window, "cabinet-3-native-page", "the second page in a panel over the cabinet")) {
    return failed(*failure);
  }

  // The person closes the page with a tap on the dimmed cabinet above it; a
  // shown page keeps itself until then.
  person.tap(platform::CGPoint{20, 80});
  if (!phone.runUntil([&] { return !person.sees("Name and photo"); })) {
    return failed("a tap beside the second page did not close it");
  }
  say("tapped beside the second page; it closed");

  std::string told;
  for (const double height : heights->told) told += (told.empty() ? "" : ", ") + points(height);
  std::cout << "Cabinet demo finished; the partner was told the heights " << told << "; its screens are in "
            << screens.folder().string() << std::endl;
  return 0;
}

}  // namespace partnerdemo
