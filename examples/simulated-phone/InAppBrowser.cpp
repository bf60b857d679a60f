/*
 * Both presenting calls only overwrite the shared optional with the requested URL, ignoring
 * presenter, colours, scene, security and delegate. Whoever shares the pointer reads the most
 * recent URL, and a later call replaces an earlier one.
 */
#include "examples/simulated-phone/InAppBrowser.h"

namespace simulatedphone {

void InAppBrowser::showInAppBrowser(const platform::URL& url,
                                    const std::shared_ptr<platform::UIViewController>& /*presenter*/,
                                    const std::shared_ptr<platform::UIColor>& /*barTintColor*/) {
  *shownURL_ = url;
}

void InAppBrowser::showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& /*presenter*/,
                             morvik::WebSceneType /*scene*/, bool /*isSecure*/,
                             const std::shared_ptr<platform::UIColor>& /*color*/,
                             const std::weak_ptr<morvik::BaseWebViewControllerDelegate>& /*delegate*/) {
  *shownURL_ = url;
}

}  // namespace simulatedphone
