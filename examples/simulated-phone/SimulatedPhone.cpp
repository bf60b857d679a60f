#include "examples/simulated-phone/SimulatedPhone.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceFolders.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/security/SecurityTestHooks.h"
#include "platform/security/keychain/SecItem.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/webkit/WKWebView.h"

namespace simulatedphone {

std::unique_ptr<SimulatedPhone> SimulatedPhone::start(const std::vector<HostMapping>& hosts,
                                                      const std::filesystem::path& trustedRoots) {
  std::string pattern = (std::filesystem::temp_directory_path() / "partner-demo-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return nullptr;
  }
  std::unique_ptr<SimulatedPhone> phone(new SimulatedPhone(pattern));
  platform::DeviceFolders::setDevice(phone->folder_ / "device");
  // Every port of a stand host: the collector is reached on port 8097.
  for (const HostMapping& mapping : hosts) {
    platform::URLSessionTestHooks::mapHost(mapping.host, mapping.loopbackPort);
  }
  platform::URLSessionTestHooks::setLoopbackOnly(true);
  platform::SecurityTestHooks::setSystemAnchorsPath(trustedRoots);
  const auto browserURL = phone->browserURL_;
  const auto browser = [browserURL](const platform::URL& url) {
    *browserURL = url;
    return true;
  };
  platform::UIApplication::shared()->installApplication("https", browser);
  platform::UIApplication::shared()->installApplication("http", browser);
  return phone;
}

SimulatedPhone::SimulatedPhone(std::filesystem::path folder)
    : folder_(std::move(folder)),
      browserURL_(std::make_shared<std::optional<platform::URL>>()),
      applicationURL_(std::make_shared<std::optional<platform::URL>>()) {}

SimulatedPhone::~SimulatedPhone() {
  platform::UIApplication::shared()->uninstallAllApplications();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool SimulatedPhone::runUntil(const std::function<bool()>& done, std::chrono::seconds timeout) {
  // The pump's own answer: a condition met once may not hold on a second look
  // (on the real clock a timer can fall due in between).
  return platform::MainLoop::shared().pumpUntil(done, timeout) == platform::MainLoop::PumpResult::done;
}

namespace {

// Whether a web view under `view` still loads its page, which it draws once it arrives.
bool loadsAPage(const platform::UIView& view) {
  if (const auto* webView = dynamic_cast<const platform::WKWebView*>(&view); webView && webView->isLoading()) {
    return true;
  }
  return std::ranges::any_of(view.subviews(), [](const auto& subview) { return loadsAPage(*subview); });
}

bool layersAreStill(const platform::CALayer& layer) {
  if (!layer.animationKeys().empty()) {
    return false;
  }
  return std::ranges::all_of(layer.sublayers(), [](const auto& sublayer) { return layersAreStill(*sublayer); });
}

// Whether the main loop holds work due now, or a property animator's end:
// an animator whose changes move nothing still runs, and its completions may
// change the screen. Other work due later (timers) does not count.
bool hasWorkUnderway() {
  const auto now = platform::Clock::shared().uptime();
  return std::ranges::any_of(platform::MainLoop::shared().pendingItems(), [&](const auto& item) {
    return item.key.readyTime <= now || item.kind == platform::UIViewPropertyAnimator::runEndItemKind;
  });
}

bool isStill(const platform::UIWindow& window) {
  for (auto controller = window.rootViewController(); controller; controller = controller->presentedViewController()) {
    if (controller->transitionCoordinator()) {
      return false;
    }
  }
  return layersAreStill(*window.layer()) && !loadsAPage(window);
}

}  // namespace

bool SimulatedPhone::runUntilStill(const platform::UIWindow& window, std::chrono::seconds timeout) {
  // A transition often starts a turn after the last one ends: the window is
  // at rest only once no work is ready to start one. Layout waits for the
  // next turn's end, which may be far off with nothing ready: it is done here.
  const auto atRest = [&] {
    platform::UIUpdateCycle::commit();
    return isStill(window) && !hasWorkUnderway();
  };
  return runUntil(atRest, timeout);
}

void SimulatedPhone::goToHomeScreen() { platform::UIApplication::shared()->enterBackground(); }

std::optional<platform::URL> SimulatedPhone::takeBrowserURL() { return std::exchange(*browserURL_, std::nullopt); }

void SimulatedPhone::registerApplicationScheme(const std::string& scheme) {
  platform::UIApplication::shared()->installApplication(scheme, [received = applicationURL_](const platform::URL& url) {
    *received = url;
    return true;
  });
}

std::optional<platform::URL> SimulatedPhone::takeApplicationURL() {
  return std::exchange(*applicationURL_, std::nullopt);
}

std::vector<std::string> SimulatedPhone::keychainServices() const {
  std::optional<platform::SecItemResult> found;
  platform::SecItemCopyMatching({{platform::kSecClass, platform::kSecClassGenericPassword},
                                 {platform::kSecReturnAttributes, true},
                                 {platform::kSecMatchLimit, platform::kSecMatchLimitAll}},
                                &found);
  std::vector<std::string> services;
  if (const auto* items = found ? std::get_if<std::vector<platform::SecDictionary>>(&*found) : nullptr) {
    for (const platform::SecDictionary& item : *items) {
      services.push_back(std::get<std::string>(item.at(platform::kSecAttrService)));
    }
  }
  return services;
}

}  // namespace simulatedphone
