/*
 * Puts the shared UIApplication into a known state when the driver is made and again when it ends.
 * It also lets tests install scheme handlers, read the opened URLs and connect window scenes.
 * Every change goes straight to the shared application; the only state kept here is the list of
 * declared schemes.
 */
#include "tests/support/ApplicationDriver.h"

#include "platform/uikit/UIViewController.h"

namespace morvik::testing {

ApplicationDriver::ApplicationDriver() { reset(); }

ApplicationDriver::~ApplicationDriver() { reset(); }

// Constructor and destructor both run this, so a test begins and ends with nothing installed,
// declared, recorded or connected, no delegate, and the application in the foreground.
void ApplicationDriver::reset() {
  const auto& application = platform::UIApplication::shared();
  application->uninstallAllApplications();
  application->setQueriedSchemes({});
  application->clearOpenedURLs();
  for (const auto& scene : application->connectedScenes()) {
    application->disconnectScene(scene);
  }
  application->setDelegate(nullptr);
  application->enterForeground();
}

void ApplicationDriver::install(const std::string& scheme, bool opens, bool declared) {
  application()->installApplication(scheme, [opens](const platform::URL&) { return opens; });
  if (declared) {
    // setQueriedSchemes replaces the whole list, so the accumulated declared_ is sent each time:
    // installing "a" then "b" declares both.
    declared_.push_back(scheme);
    application()->setQueriedSchemes(declared_);
  }
}

std::vector<std::string> ApplicationDriver::openedURLs() const {
  std::vector<std::string> urls;
  for (const auto& opened : application()->openedURLs()) {
    urls.push_back(opened.url.absoluteString());
  }
  return urls;
}

std::shared_ptr<platform::UIWindow> ApplicationDriver::connectScene(
    platform::UISceneActivationState state, const std::shared_ptr<platform::UIViewController>& root) {
  const auto scene = platform::make<platform::UIWindowScene>();
  scene->setActivationState(state);
  const auto window = platform::UIWindow::withWindowScene(scene);
  if (root) {
    window->setRootViewController(root);
  }
  window->makeKeyAndVisible();
  application()->connectScene(scene);
  return window;
}

}  // namespace morvik::testing
