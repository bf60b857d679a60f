#include "core/network/session/URLSessionProvider.h"

#include "core/network/session/CertificatesService.h"
#include "core/stands/Enviroment.h"
#include "platform/foundation/OperationQueue.h"

namespace morvik {
namespace {

bool isStandHost(const std::string& host) {
  const Enviroment::Hosts stand = Enviroment::shared().hosts();
  return host == stand.identity || host == stand.personalCabinet || host == stand.analytics;
}

}  // namespace

const std::shared_ptr<platform::URLSession>& URLSessionProvider::sharedSession() {
  // Leaked on purpose: requests may still be running at exit.
  static const auto* session = new std::shared_ptr<platform::URLSession>([] {
    platform::URLSessionConfiguration configuration = platform::URLSessionConfiguration::defaultConfiguration();
    // Every completion and challenge runs on the main thread anyway: the
    // requests run there too, and cross no thread on their way.
    configuration.requestsOnMainLoop = true;
    return platform::URLSession::make(configuration, std::make_shared<URLSessionProvider>(),
                                      platform::OperationQueue::main());
  }());
  return *session;
}

void URLSessionProvider::urlSessionDidReceiveChallenge(
    platform::URLSession&, const platform::URLAuthenticationChallenge& challenge,
    platform::URLSessionChallengeCompletionHandler completionHandler) {
  handleServerTrust(challenge, completionHandler);
}

void URLSessionProvider::handleServerTrust(const platform::URLAuthenticationChallenge& challenge,
                                           const platform::URLSessionChallengeCompletionHandler& completionHandler) {
  if (isStandHost(challenge.protectionSpace().host())) {
    if (auto credential = CertificatesService().checkServerTrust(challenge)) {
      completionHandler(platform::URLSessionAuthChallengeDisposition::useCredential, std::move(credential));
      return;
    }
  }
  completionHandler(platform::URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
}

}  // namespace morvik
